#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A throwaway PostgreSQL 15 cluster for the tests, entirely inside one folder.
#
#   start-test-postgres.sh start DIR [--port PORT [--listen ADDRESSES]]
#                                      makes DIR/data, starts the server and
#                                      prints the variables the tests read
#                                      (export lines, for eval)
#   start-test-postgres.sh stop DIR    stops the server of DIR (DIR stays)
#   start-test-postgres.sh restart DIR stops the server of DIR at once (as a
#                                      crash would) and starts it again
#
# The server listens only on a unix socket in DIR/socket (no TCP), with trust
# authentication for the superuser "postgres", and keeps nothing durable. Run
# as root, the cluster belongs to the postgres system user; otherwise to the
# current user.
#
# With --port, the server is one for workstations: it also listens on TCP port
# PORT of ADDRESSES ("localhost" unless given; "*" for every address, and then
# takes the workstations of its own subnets), every TCP connection logs on with
# a password (scram-sha-256), and it writes its data durably.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR [--port PORT [--listen ADDRESSES]] | stop DIR | restart DIR" >&2
    exit 2
}

[ $# -ge 2 ] || usage
action=$1
dir=$2
shift 2
tcp_port=
listen=localhost
while [ $# -gt 0 ]; do
    case $1 in
    --port)
        [ "$action" = start ] && [ $# -ge 2 ] || usage
        tcp_port=$2
        shift 2
        ;;
    --listen)
        [ "$action" = start ] && [ $# -ge 2 ] || usage
        listen=$2
        shift 2
        ;;
    *) usage ;;
    esac
done
if [ -n "$tcp_port" ]; then
    if ! [[ "$tcp_port" =~ ^[0-9]{1,5}$ ]] || [ "$tcp_port" -lt 1 ] || [ "$tcp_port" -gt 65535 ]; then
        echo "--port takes a port number (1 to 65535)" >&2
        exit 2
    fi
elif [ "$listen" != localhost ]; then
    usage
fi
if [[ "$listen" == *"'"* ]]; then
    echo "--listen takes addresses separated by commas" >&2
    exit 2
fi

pg_bin=/usr/lib/postgresql/15/bin
if [ ! -x "$pg_bin/initdb" ]; then
    pg_bin=$(dirname "$(command -v initdb 2>/dev/null || echo /nonexistent/initdb)")
fi
if [ ! -x "$pg_bin/initdb" ]; then
    echo "PostgreSQL 15 server programs not found (install postgresql-15)" >&2
    exit 1
fi

# Runs a command as the owner of the cluster.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# A port that nothing on this machine listens on; the server does not open it
# (no TCP), but it names the socket file and so appears in every connection.
free_port() {
    local port
    for _ in $(seq 1 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "no free port found" >&2
    return 1
}

start() {
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    local data=$dir/data socket=$dir/socket log=$dir/postgres.log port
    if [ -e "$data" ]; then
        echo "$data already exists" >&2
        exit 1
    fi
    mkdir -p "$data" "$socket"
    touch "$log"
    if [ "$(id -u)" -eq 0 ]; then
        # The postgres user must reach the folder; only it may enter data and socket.
        chmod 0711 "$dir"
        chown postgres: "$data" "$socket" "$log"
    fi
    chmod 0700 "$data" "$socket"
    if ! as_owner test -x "$dir"; then
        echo "the postgres user cannot reach $dir; use a folder under /tmp" >&2
        exit 1
    fi
    # A unix socket's path must fit in 107 bytes.
    if [ $((${#socket} + 18)) -gt 107 ]; then
        echo "$socket is too long a path for a unix socket" >&2
        exit 1
    fi
    cd "$dir" # a working folder the owner of the cluster may enter

    # UTF-8 letter case (UPPER folds every alphabet) with byte-order sorting,
    # which the prefix ranges of the finders rely on. C.UTF-8 comes with glibc.
    # On TCP, every login is checked with its password; on the socket, which
    # only the owner of the cluster may reach, the superuser is trusted.
    local auth=(--auth=trust --no-sync)
    [ -z "$tcp_port" ] || auth=(--auth-local=trust --auth-host=scram-sha-256)
    as_owner "$pg_bin/initdb" --pgdata="$data" --username=postgres "${auth[@]}" \
        --encoding=UTF8 --locale=C --lc-ctype=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        exit 1
    }

    if [ -n "$tcp_port" ]; then
        port=$tcp_port
        cat >>"$data/postgresql.conf" <<CONF
port = $port
listen_addresses = '$listen'
unix_socket_directories = '${socket//\'/\'\'}'
unix_socket_permissions = 0700
max_connections = 200
CONF
        # The workstations of the server's own subnets, with their password.
        [ "$listen" = localhost ] || echo "host all all samenet scram-sha-256" >>"$data/pg_hba.conf"
    else
        port=$(free_port)
        # Durability is worth nothing in a cluster that lives for one test run.
        cat >>"$data/postgresql.conf" <<CONF
port = $port
listen_addresses = ''
unix_socket_directories = '${socket//\'/\'\'}'
unix_socket_permissions = 0700
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
shared_buffers = 64MB
CONF
    fi
    as_owner "$pg_bin/pg_ctl" --pgdata="$data" --log="$log" --wait --timeout=60 \
        start >/dev/null || {
        cat "$log" >&2
        exit 1
    }

    printf 'export SPINOLOG_TEST_PG_HOST=%q\n' "$socket"
    printf 'export SPINOLOG_TEST_PG_PORT=%q\n' "$port"
    printf 'export SPINOLOG_TEST_PG_USER=postgres\n'
}

stop() {
    local data=$dir/data
    [ -f "$data/postmaster.pid" ] || return 0
    as_owner "$pg_bin/pg_ctl" --pgdata="$data" --mode=immediate --wait --timeout=30 \
        stop >/dev/null 2>&1 && return 0
    # pg_ctl could not stop it: end the postmaster named in its pid file
    # (SIGQUIT is the server's own immediate shutdown).
    local pid
    pid=$(head -n 1 "$data/postmaster.pid" 2>/dev/null || true)
    [ -n "$pid" ] || return 0
    kill -QUIT "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

restart() {
    dir=$(cd "$dir" && pwd)
    stop
    cd "$dir"
    as_owner "$pg_bin/pg_ctl" --pgdata="$dir/data" --log="$dir/postgres.log" --wait --timeout=60 \
        start >/dev/null || {
        cat "$dir/postgres.log" >&2
        exit 1
    }
}

case $action in
start) start ;;
stop) stop ;;
restart) restart ;;
*) usage ;;
esac
