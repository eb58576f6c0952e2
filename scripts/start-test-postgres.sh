#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A throwaway PostgreSQL 15 cluster for the tests, entirely inside one folder.
#
#   start-test-postgres.sh start DIR   makes DIR/data, starts the server and
#                                      prints the variables the tests read
#                                      (export lines, for eval)
#   start-test-postgres.sh stop DIR    stops the server of DIR (DIR stays)
#   start-test-postgres.sh restart DIR stops the server of DIR at once (as a
#                                      crash would) and starts it again
#
# The server listens only on a unix socket in DIR/socket (no TCP), with trust
# authentication for the superuser "postgres". Run as root, the cluster belongs
# to the postgres system user; otherwise to the current user.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop|restart DIR" >&2
    exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2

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
    as_owner "$pg_bin/initdb" --pgdata="$data" --username=postgres --auth=trust \
        --encoding=UTF8 --locale=C --lc-ctype=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        exit 1
    }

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
