#include <benchmark/benchmark.h>
#include <QApplication>

// Benchmarks that touch Qt need an application object (with widgets, for the windows); each file
// registers its own cases.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // widgets: the wizard benchmark drives its window
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
