#include "app/solve/stage_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace solve {

namespace {

// Deaths this many frames after a window are not yet held against a replay.
constexpr int kRescueFrames = 90;
// Decision points go on this long after a replay's play-out has settled.
constexpr int kSettledSlack = 240;
// Frames from a gesture's start to its colour change: the first decision point is this
// far after the first frame that takes a choice.
constexpr int kGestureLead = 3;
// How many evaluations go to the workers at once between two looks at the clock.
constexpr size_t kChunk = 256;

constexpr double kOutValue = 1000.0;
constexpr double kAliveValue = 100.0;
constexpr double kNearValue = 50.0;
constexpr double kLostNearValue = 20.0;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int Changes(const game::Replay& replay) {
  return int(replay.actions.size());
}

int LastFrame(const game::Replay& replay) {
  return replay.actions.empty() ? -1000000 : replay.actions.back().frame;
}

struct ActionsBefore {
  bool operator()(const std::vector<game::ReplayAction>& a,
                  const std::vector<game::ReplayAction>& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const game::ReplayAction& p, const game::ReplayAction& q) {
          return std::tie(p.frame, p.color) < std::tie(q.frame, q.color);
        });
  }
};

// Better: a solution, then fewer changes among solutions; otherwise more stars, more out,
// fewer changes, fewer lost. Equal ones keep the one found first.
bool BetterResult(const Candidate& a, const Candidate& b) {
  if (a.solution != b.solution) return a.solution;
  if (a.solution) return Changes(a.replay) < Changes(b.replay);
  const Evaluation& x = a.evaluation;
  const Evaluation& y = b.evaluation;
  if (x.stars != y.stars) return x.stars > y.stars;
  if (x.out != y.out) return x.out > y.out;
  if (Changes(a.replay) != Changes(b.replay)) return Changes(a.replay) < Changes(b.replay);
  return x.lost < y.lost;
}

// A replay's promise at the end of a window, `now` the window's last frame.
double Rank(const Evaluation& evaluation, int now) {
  double rank = 0.0;
  for (int k = 0; k < evaluation.walkerCount && k < kWalkerSlots; ++k) {
    const WalkerTrace& walker = evaluation.walkers[size_t(k)];
    const double near = 1.0 / (1.0 + double(walker.nearestGoal));
    if (walker.fate == WalkerFate::OUT)
      rank += kOutValue;
    else if (walker.fate == WalkerFate::LOST && walker.fateFrame <= now + kRescueFrames)
      rank += kLostNearValue * near;
    else
      rank += kAliveValue + kNearValue * near;
  }
  return rank;
}

// What tells two play-outs apart; replays that play out alike keep one place in the beam.
using Signature = std::tuple<int, int, int, std::vector<int>>;

Signature SignatureOf(const Evaluation& e, int hidden) {
  std::vector<int> walkers;
  for (int k = 0; k < e.walkerCount && k < kWalkerSlots; ++k) {
    const WalkerTrace& w = e.walkers[size_t(k)];
    walkers.push_back(int(w.fate));
    walkers.push_back(w.fateFrame);
    walkers.push_back(int(w.nearestGoal * 10.0f));
    // Where a walker stands matters to what a later choice does with it.
    if (w.fate == WalkerFate::PLAYING) {
      walkers.push_back(int(std::floor(w.lastX * 4.0f)));
      walkers.push_back(int(std::floor(w.lastY * 4.0f)));
    }
  }
  return {hidden, e.frames, e.out, std::move(walkers)};
}

class Search {
 public:
  Search(const StageColors& colors, const BatchEvaluator& evaluate, const SearchSettings& settings)
      : colors_(colors), evaluate_(evaluate), settings_(settings), start_(Now()) {}

  SearchResult Run() {
    std::vector<Candidate> none = Evaluate({game::Replay{}});
    if (none.empty()) return Finish();
    result_.noInput = none.front();
    result_.best = none.front();
    Consider(none);
    for (const SearchPass& pass : settings_.schedule) {
      if (OutOfBudget() || Done()) break;
      RunPass(pass);
    }
    result_.complete = !OutOfBudget();
    return Finish();
  }

 private:
  SearchResult Finish() {
    result_.seconds = Now() - start_;
    return result_;
  }

  bool OutOfBudget() const {
    if (settings_.evaluationBudget > 0 && result_.evaluated >= settings_.evaluationBudget)
      return true;
    return settings_.secondsBudget > 0.0 && Now() - start_ >= settings_.secondsBudget;
  }

  // No solution can be shorter than the one found.
  bool Done() const {
    if (!result_.minChangesThreeStar) return false;
    return *result_.minChangesThreeStar <= (result_.noInput.solution ? 0 : 1);
  }

  // ---- evaluations

  // Plays the replays, stopping where the budget ends; the answers are in order. A replay
  // played before is answered from memory: the passes meet the same early replays again.
  std::vector<Candidate> Evaluate(std::vector<game::Replay> replays) {
    std::vector<Candidate> done;
    std::vector<game::Replay> fresh;
    std::set<std::vector<game::ReplayAction>, ActionsBefore> asked;
    for (game::Replay& replay : replays)
      if (!played_.count(replay.actions) && asked.insert(replay.actions).second)
        fresh.push_back(replay);
    PlayFresh(std::move(fresh));
    for (game::Replay& replay : replays) {
      auto known = played_.find(replay.actions);
      if (known == played_.end()) break;  // the budget ended here
      done.push_back({std::move(replay), known->second, false});
    }
    return done;
  }

  void PlayFresh(std::vector<game::Replay> replays) {
    size_t at = 0;
    while (at < replays.size() && !OutOfBudget()) {
      size_t count = std::min(kChunk, replays.size() - at);
      if (settings_.evaluationBudget > 0)
        count = std::min(count, size_t(settings_.evaluationBudget - result_.evaluated));
      std::vector<game::Replay> chunk(replays.begin() + std::ptrdiff_t(at),
                                      replays.begin() + std::ptrdiff_t(at + count));
      const std::vector<Evaluation> evaluations = evaluate_(chunk, settings_.limits);
      for (size_t i = 0; i < evaluations.size() && i < chunk.size(); ++i) {
        const Evaluation& e = evaluations[i];
        result_.gameSeconds += double(e.frames) / 60.0;
        result_.cpuSeconds += e.cpuSeconds;
        result_.startupSeconds += e.startupSeconds;
        played_.emplace(chunk[i].actions, e);
      }
      result_.evaluated += long(count);
      at += count;
    }
  }

  // ---- solutions

  // The replay with its choices moved: one at a time and all together, each way.
  std::vector<game::Replay> Shifted(const game::Replay& replay) const {
    const int d = settings_.toleranceFrames;
    std::vector<game::Replay> shifted;
    auto add = [&](game::Replay moved) {
      if (Spaced(moved) && (moved.actions.empty() || moved.actions.front().frame >= 0))
        shifted.push_back(std::move(moved));
      else
        shifted.push_back({});  // a move that cannot be played fails the tolerance
    };
    for (int sign : {-1, 1}) {
      for (size_t k = 0; k < replay.actions.size(); ++k) {
        game::Replay moved = replay;
        moved.actions[k].frame += sign * d;
        add(std::move(moved));
      }
      if (replay.actions.size() > 1) {
        game::Replay moved = replay;
        for (game::ReplayAction& action : moved.actions) action.frame += sign * d;
        add(std::move(moved));
      }
    }
    return shifted;
  }

  // Marks the played candidates that are solutions.
  void Judge(std::vector<Candidate>& candidates) {
    if (settings_.toleranceFrames <= 0) {
      for (Candidate& c : candidates) c.solution = c.evaluation.cleared;
      return;
    }
    std::vector<game::Replay> variants;
    for (const Candidate& c : candidates)
      if (c.evaluation.cleared)
        for (game::Replay& v : Shifted(c.replay)) variants.push_back(std::move(v));
    Evaluate(std::move(variants));
    for (Candidate& c : candidates) {
      if (!c.evaluation.cleared) continue;
      c.solution = true;
      for (const game::Replay& v : Shifted(c.replay)) {
        auto known = played_.find(v.actions);
        if (known == played_.end() || !known->second.cleared || v.actions.empty())
          c.solution = false;
      }
      // A solution without choices has nothing to move.
      if (c.replay.actions.empty()) c.solution = true;
    }
  }

  // Takes in what was played: the best so far, and every solution made as short as it goes.
  void Consider(std::vector<Candidate>& candidates) {
    Judge(candidates);
    for (const Candidate& candidate : candidates) {
      if (Changes(candidate.replay) == 1)
        result_.oneChangeOut = std::max(result_.oneChangeOut, candidate.evaluation.out);
      if (BetterResult(candidate, result_.best)) result_.best = candidate;
      if (!candidate.solution) continue;
      if (result_.firstThreeStarSeconds < 0.0) {
        result_.firstThreeStarSeconds = Now() - start_;
        result_.firstThreeStarEvaluated = result_.evaluated;
      }
      Shorten(candidate);
    }
  }

  // Leaves out one choice after another while the replay stays a solution.
  void Shorten(Candidate solution) {
    for (;;) {
      Record(solution);
      if (Changes(solution.replay) == 0 || OutOfBudget()) return;
      // One choice left out, then two: a colour and the change back often go together.
      std::vector<game::Replay> shorter;
      const size_t n = solution.replay.actions.size();
      for (size_t k = 0; k < n; ++k) {
        game::Replay replay = solution.replay;
        replay.actions.erase(replay.actions.begin() + std::ptrdiff_t(k));
        if (Spaced(replay)) shorter.push_back(std::move(replay));
      }
      for (size_t a = 0; a + 1 < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
          game::Replay replay = solution.replay;
          replay.actions.erase(replay.actions.begin() + std::ptrdiff_t(b));
          replay.actions.erase(replay.actions.begin() + std::ptrdiff_t(a));
          if (Spaced(replay)) shorter.push_back(std::move(replay));
        }
      std::vector<Candidate> played = Evaluate(std::move(shorter));
      Judge(played);
      bool found = false;
      // The shortest that still clears, the first of equals.
      for (Candidate& candidate : played) {
        if (BetterResult(candidate, result_.best)) result_.best = candidate;
        if (candidate.solution &&
            (!found || Changes(candidate.replay) < Changes(solution.replay))) {
          solution = candidate;
          found = true;
        }
      }
      if (!found) return;
    }
  }

  void Record(const Candidate& solution) {
    const int changes = Changes(solution.replay);
    if (settings_.trace && (!result_.minChangesThreeStar || changes < *result_.minChangesThreeStar))
      settings_.trace("solution with " + std::to_string(changes) + " changes after " +
                      std::to_string(result_.evaluated) +
                      " evaluations: " + game::WriteReplay(solution.replay));
    if (!result_.minChangesThreeStar || changes < *result_.minChangesThreeStar) {
      result_.minChangesThreeStar = changes;
      result_.shortestEvaluated = result_.evaluated;
    }
  }

  bool Spaced(const game::Replay& replay) const {
    for (size_t k = 1; k < replay.actions.size(); ++k)
      if (replay.actions[k].frame - replay.actions[k - 1].frame < settings_.minGapFrames)
        return false;
    return true;
  }

  // ---- the beam

  // A replay may still grow while it is no solution and shorter than the shortest
  // solution but one.
  bool MayGrow(const Candidate& node) const {
    if (node.solution) return false;
    if (result_.minChangesThreeStar && Changes(node.replay) + 1 >= *result_.minChangesThreeStar)
      return false;
    return true;
  }

  // The last frame a further choice can make a difference in: before the play-out ended
  // (the last walker went, or the stage cleared), or a while after it settled.
  static int UsefulUntil(const Candidate& node) {
    const Evaluation& e = node.evaluation;
    return e.finished || e.cleared ? e.frames - 1 : e.frames + kSettledSlack;
  }

  // What the background hides once the replay has played (-1: nothing).
  int HiddenAfter(const game::Replay& replay) const {
    return colors_.Hides(replay.actions.empty() ? colors_.initial : replay.actions.back().color);
  }

  std::vector<game::Replay> Grow(const std::vector<Candidate>& beam, int t, int step, int window,
                                 int lastFrame) const {
    std::vector<game::Replay> children;
    for (const Candidate& node : beam) {
      if (!MayGrow(node)) continue;
      const int hidden = HiddenAfter(node.replay);
      for (int j = 0; j < window; ++j) {
        const int frame = t + j * step;
        if (frame > UsefulUntil(node) || frame >= lastFrame) break;
        if (frame - LastFrame(node.replay) < settings_.minGapFrames) continue;
        for (int color : colors_.choices) {
          if (colors_.Hides(color) == hidden) continue;  // changes nothing
          game::Replay child = node.replay;
          child.actions.push_back({frame, color});
          children.push_back(std::move(child));
        }
      }
    }
    return children;
  }

  void RunPass(const SearchPass& pass) {
    const int step = std::max(1, pass.step);
    const int window = std::max(1, pass.window);
    const int width = std::max(1, pass.width);
    if (settings_.trace)
      settings_.trace("pass: width " + std::to_string(width) + ", step " + std::to_string(step) +
                      ", window " + std::to_string(window) + "; " +
                      std::to_string(result_.evaluated) + " evaluated so far");
    std::vector<Candidate> beam = {result_.noInput};
    const int playFrame = std::max(0, result_.noInput.evaluation.playFrame);
    int t = ((playFrame + kGestureLead + step - 1) / step) * step;
    const int lastFrame = settings_.limits.frameLimit - 60;
    while (t < lastFrame && !OutOfBudget() && !Done()) {
      std::vector<game::Replay> children = Grow(beam, t, step, window, lastFrame);
      if (children.empty() && !AnyMayGrowLater(beam, t)) break;
      std::vector<Candidate> played = Evaluate(std::move(children));
      Consider(played);
      const int now = t + window * step - 1;
      beam = Select(std::move(beam), std::move(played), now, width);
      if (settings_.trace && settings_.traceWindows) TraceBeam(t, now, beam);
      t += window * step;
    }
  }

  bool AnyMayGrowLater(const std::vector<Candidate>& beam, int t) const {
    for (const Candidate& node : beam)
      if (MayGrow(node) && t <= UsefulUntil(node)) return true;
    return false;
  }

  // The empty replay, then the best `width` of the rest, shared out evenly between replays
  // of one change, of two, and so on, so that long replays that juggle colours never crowd
  // out short ones. Of replays that play out alike only the best is kept.
  std::vector<Candidate> Select(std::vector<Candidate> beam, std::vector<Candidate> played, int now,
                                int width) const {
    for (Candidate& c : played) beam.push_back(std::move(c));
    struct Ranked {
      double rank;
      size_t index;
    };
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < beam.size(); ++i)
      if (MayGrow(beam[i])) ranked.push_back({Rank(beam[i].evaluation, now), i});
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
      if (a.rank != b.rank) return a.rank > b.rank;
      return ActionsBefore()(beam[a.index].replay.actions, beam[b.index].replay.actions);
    });
    std::vector<Candidate> kept;
    std::set<Signature> seen;
    std::map<int, std::vector<size_t>> byChanges;  // best first
    for (const Ranked& r : ranked) {
      Candidate& c = beam[r.index];
      const bool fresh = seen.insert(SignatureOf(c.evaluation, HiddenAfter(c.replay))).second;
      if (c.replay.actions.empty())
        kept.push_back(std::move(c));
      else if (fresh)
        byChanges[Changes(c.replay)].push_back(r.index);
    }
    const size_t full = kept.size() + size_t(width);
    for (size_t round = 0; kept.size() < full; ++round) {
      bool any = false;
      for (auto& [changes, list] : byChanges) {
        if (round >= list.size() || kept.size() >= full) continue;
        kept.push_back(std::move(beam[list[round]]));
        any = true;
      }
      if (!any) break;
    }
    return kept;
  }

  void TraceBeam(int t, int now, const std::vector<Candidate>& beam) const {
    std::string line = "window " + std::to_string(t) + ":";
    for (const Candidate& node : beam) {
      line += " [";
      for (const game::ReplayAction& a : node.replay.actions)
        line += std::to_string(a.frame) + ":" + std::to_string(a.color) + " ";
      line += "out " + std::to_string(node.evaluation.out) + " lost " +
              std::to_string(node.evaluation.lost) + " rank " +
              std::to_string(int(Rank(node.evaluation, now))) + "]";
    }
    settings_.trace(line);
  }

  const StageColors& colors_;
  const BatchEvaluator& evaluate_;
  const SearchSettings& settings_;
  double start_;
  SearchResult result_;
  std::map<std::vector<game::ReplayAction>, Evaluation, ActionsBefore> played_;
};

}  // namespace

std::vector<SearchPass> DefaultSchedule() {
  // A quick coarse look first; then ever wider beams on a step of a fifth of a second,
  // which finds the short solutions; then finer steps for narrow timing.
  return {{4, 24, 2}, {16, 12, 3}, {64, 12, 3}, {256, 12, 3}, {64, 6, 4}, {256, 6, 4}, {256, 3, 6}};
}

SearchResult SearchStage(const StageColors& colors, const BatchEvaluator& evaluate,
                         const SearchSettings& settings) {
  return Search(colors, evaluate, settings).Run();
}

}  // namespace solve
