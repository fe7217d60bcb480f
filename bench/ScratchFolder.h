#pragma once
// Where the benchmarks keep their copies of the catalogue: a temporary folder beside the program
// folder, so a copy lies on the file system the program reads its catalogue from (the temporary
// folder of the system may be in memory, where a write costs nothing like a write to a disk).
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

inline std::unique_ptr<QTemporaryDir> ScratchFolder()
{
    return std::make_unique<QTemporaryDir>(QStringLiteral(KZ_BENCH_PROGRAM_DIR "/../kzbench-XXXXXX"));
}

} // namespace bench
