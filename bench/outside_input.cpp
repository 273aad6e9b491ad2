// Files from outside the game grow in time with their size, not its square:
// a translation table ten times as wide, or a reminder schedule with ten
// times the past-due entries, takes about ten times as long (goal: ratio
// <= 30 against a baseline a tenth its size; a quadratic pass gives ~100).

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/notifications/LocalNotifications.h"

namespace {

std::string wideTable(int columns) {
    std::string header = "Term", row = "Play";
    for (int c = 0; c < columns; ++c) {
        header += ",L" + std::to_string(c);
        row += ",t" + std::to_string(c);
    }
    return header + "\n" + row + "\n";
}

void BM_TranslationTableWidth(benchmark::State& state) {
    pd::Log::setEcho(false);
    const std::string wide = wideTable(100000), narrow = wideTable(10000);
    pd::bench::PairTimer timer;
    for (auto _ : state) {
        pd::Localization a, b;
        timer.target([&] { a.loadFromText(wide, "wide.csv"); });
        timer.baseline([&] { b.loadFromText(narrow, "narrow.csv"); });
    }
    timer.report(state, "translation table, 100000 over 10000 columns", 30.0, static_cast<double>(state.iterations()));
}

void writeSchedule(const std::string& folder, int due) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "/" + pd::LocalNotifications::kScheduleFileName);
    out << "{\"nextId\": 1, \"pending\": [";
    for (int i = 1; i <= due; ++i)
        out << (i > 1 ? "," : "") << "{\"id\":" << i << ",\"channel\":\"c\",\"title\":\"T\",\"text\":\"r\","
            << "\"smallIcon\":\"\",\"largeIcon\":\"\",\"data\":\"\",\"fireAt\":" << i << "}";
    out << "], \"shown\": []}\n";
}

void BM_ReminderSchedulePastDue(benchmark::State& state) {
    pd::Log::setEcho(false);
    const std::string root = "/tmp/policeday-bench-schedule-" + std::to_string(::getpid());
    pd::bench::PairTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        writeSchedule(root + "/big", 100000);
        writeSchedule(root + "/small", 10000);
        state.ResumeTiming();
        auto clock = [] { return 1e9; };
        timer.target([&] { pd::LocalNotifications(root + "/big", {"c", "C", 4, "d"}, clock); });
        timer.baseline([&] { pd::LocalNotifications(root + "/small", {"c", "C", 4, "d"}, clock); });
    }
    std::filesystem::remove_all(root);
    timer.report(state, "reminder schedule, 100000 over 10000 past-due entries", 30.0,
                 static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TranslationTableWidth)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReminderSchedulePastDue)->UseRealTime()->Iterations(2);
BENCHMARK_MAIN();
