// SPDX-License-Identifier: GPL-2.0-or-later
// The range-of-motion exam record: its blocks, their ids and their rows.
#include "storedstringfuzz.h"

#include "clinical/exam/romrecord.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_rom_record");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    const QStringList blocks = RomRecord::ExamBlocks(input);
    for (const QString &block : blocks) {
        RomRecord::BlockTableId(block);
        RomRecord::ReadTableBlock(block);
    }
    RomRecord::ReadTableBlock(input);
    return 0;
}
