/*
 * Runs the contests and prints their results through Google Benchmark. workload() registers a
 * body, which later builds its data and reaches race() through Contest::run(). There each
 * contender becomes a Lap, the laps take turns, and the best times leave as the counters "zeps"
 * and "peer", in seconds, with the peer's name as the label. RatioTable reads them back under
 * those names, so both places must agree.
 */
#include "support/contest.hpp"

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace q3::bench {
namespace {

constexpr int rounds = 25;
constexpr double turnSeconds = 500e-6;

/// A contender's best time for one call.
class Lap {
 public:
  // Doubles the calls per turn until a turn lasts long enough for the clock to measure well. A
  // call of 3 us ends at 256 calls, since 128 take only 384 us; a call longer than a turn stays at
  // 1.
  explicit Lap(Contender contender) : contender_(std::move(contender)) {
    while (time() < turnSeconds) calls_ *= 2;
  }

  void takeTurn() { best_ = std::min(best_, time() / double(calls_)); }
  double best() const { return best_; }
  const std::string& name() const { return contender_.name; }

 private:
  double time() const {
    const auto start = std::chrono::steady_clock::now();
    contender_.repeat(calls_);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  Contender contender_;
  int64_t calls_ = 1;
  double best_ = INFINITY;
};

/// Prints a Markdown table, with a summary after each family.
class RatioTable : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    std::printf("| %-44s | %12s | %-24s | %12s | %6s |\n|:--|--:|:--|--:|--:|\n", "workload", "zeps, ns",
                "fastest peer", "peer, ns", "ratio");
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The last slash ends the family, so a family may contain slashes but a variant may not.
      const std::string& name = run.run_name.function_name;
      const std::string family = name.substr(0, name.rfind('/'));
      // Must precede the assignment below, because the summary prints the old family_. For the
      // first row there are no ratios yet, so nothing is printed.
      if (family != family_) Finalize();
      family_ = family;
      // A failed call never reached race(), so the counters read below do not exist for it.
      if (run.error_occurred) {
        std::printf("| %-44s | %12s | %-24s | %12s | %6s |\n", name.c_str(), "failed", run.error_message.c_str(), "",
                    "");
        continue;
      }
      const double ours = run.counters.at("zeps"), peer = run.counters.at("peer");
      ratios_.push_back(peer / ours);
      std::printf("| %-44s | %12.1f | %-24s | %12.1f | %6.2f |\n", name.c_str(), ours * 1e9, run.report_label.c_str(),
                  peer * 1e9, peer / ours);
      std::fflush(stdout);
    }
  }

  void Finalize() override {
    // A single ratio would only repeat its own row. The geometric mean treats gains and losses
    // alike: 2 and 0.5 give 1.
    if (ratios_.size() > 1) {
      double logSum = 0;
      for (double ratio : ratios_) logSum += std::log(ratio);
      std::printf("| %-44s | %12s | geometric mean           | least %6.2f | %6.2f |\n",
                  ("**" + family_ + "**").c_str(), "", std::ranges::min(ratios_),
                  std::exp(logSum / double(ratios_.size())));
    }
    ratios_.clear();
  }

 private:
  std::string family_;
  std::vector<double> ratios_;
};

/// FFTW takes many minutes to measure its plans, so they are kept between runs in the working folder.
struct KeptPlans {
  KeptPlans() {
    // A file that cannot be read is no error: FFTW then measures its plans anew.
    fftw_import_wisdom_from_filename("fftw.wisdom");
    fftwf_import_wisdom_from_filename("fftwf.wisdom");
  }
  ~KeptPlans() {
    fftw_export_wisdom_to_filename("fftw.wisdom");
    fftwf_export_wisdom_to_filename("fftwf.wisdom");
  }
};

}  // namespace

// Needs at least one peer, as the fastest is read without a check. The laps calibrate themselves
// on construction, before the rounds begin.
void Contest::race(Contender ours, std::vector<Contender> peers) {
  Lap ourLap(std::move(ours));
  std::vector<Lap> peerLaps(peers.begin(), peers.end());
  for (auto _ : state_) {
    ourLap.takeTurn();
    for (Lap& lap : peerLaps) lap.takeTurn();
  }
  const Lap& fastest = *std::ranges::min_element(peerLaps, {}, &Lap::best);
  state_.counters["zeps"] = ourLap.best();
  state_.counters["peer"] = fastest.best();
  state_.SetLabel(fastest.name());
}

void workload(const std::string& family, const std::string& variant, std::function<void(Contest&)> body) {
  const auto run = [body](benchmark::State& state) {
    Contest contest(state);
    body(contest);
  };
  // With a fixed count the library need not search for one by running the body, and its setup,
  // again.
  benchmark::RegisterBenchmark((family + "/" + variant).c_str(), run)->Iterations(rounds);
}

void workloads(const std::string& family, const std::vector<int>& sizes, std::function<void(Contest&, int)> body) {
  for (int size : sizes) workload(family, std::to_string(size), [=](Contest& contest) { body(contest, size); });
}

}  // namespace q3::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built before the benchmarks, so that the saved plans are there for the first one, and
  // destroyed after them, so that new plans are saved.
  const q3::bench::KeptPlans plans;
  q3::bench::RatioTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
}
