// The main of the benchmark programs that run Qt code. Those built with
// QV_BENCH_OFFSCREEN draw without a screen, so they run offscreen unless
// QT_QPA_PLATFORM names another platform; the others need the display.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
#ifdef QV_BENCH_OFFSCREEN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
