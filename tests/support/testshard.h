// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A long data-driven test can be registered with CTest as several shards that
// run side by side (spinolog_add_test's SHARDS). Each shard runs every test
// function over its share of the data rows: SPINOLOG_TEST_SHARD="k/n" keeps
// the rows whose index modulo n is k. Without the variable every row runs.
namespace TestShard {

// Whether the data row at `index` (counted from 0, in the order the rows are
// added) belongs to this run.
bool includes(int index);

} // namespace TestShard
