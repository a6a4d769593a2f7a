/*
 * Builds the message that lists the frequencies a Classic sweep left out or computed unreliably.
 * Left-out points are grouped by their problem text with every number replaced by '#'. Each
 * group's point indices become a compact list of frequencies followed by their common reason;
 * unreliable points form one more list. When every point was computed reliably there is no
 * message.
 */
#include "app/sweep_gaps.h"


#include "core/number_text.h"
#include "plots/sweep_plot.h"

namespace elemira {

namespace {

// Only spaces are trimmed, and text of nothing but spaces becomes empty.
std::string Trim(std::string text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The model's message without the frequency it names, so that the points
// that failed alike share one line. Its messages say "at F MHz".
std::string ReasonOf(const ClassicSweepPoint& point) {
    std::string reason = point.problem;
    const std::string at = "at " + TrimmedNumberText(point.freqMHz) + " MHz";
    const size_t where = reason.find(at);
    if (where == std::string::npos) return reason;
    // The space before "at" goes too: "No current at 144 MHz." becomes "No current.". Only the
    // first match is removed, and only when TrimmedNumberText writes the frequency as the message
    // does.
    const size_t start = where > 0 && reason[where - 1] == ' ' ? where - 1 : where;
    reason.erase(start, where + at.size() - start);
    return reason;
}

// Messages that differ only in their numbers (the frequency, a length that
// follows it) tell the same reason.
std::string KindOf(const std::string& message) {
    std::string kind;
    for (size_t i = 0; i < message.size();) {
        // A run of digits and dots that begins with a digit becomes one '#': "Element 3 is 12.5
        // mm" gives "Element # is # mm".
        if (message[i] >= '0' && message[i] <= '9') {
            while (i < message.size() && ((message[i] >= '0' && message[i] <= '9') || message[i] == '.')) ++i;
            kind += '#';
        } else {
            kind += message[i++];
        }
    }
    return kind;
}

struct LeftOutGroup {
    std::string kind;
    std::vector<int> indices;
    std::string reason;       // the common message without its frequency
    std::string firstProblem; // the first point's own message
    bool sameReason = true;
};

}  // namespace

// An uncomputed point is left out whatever else it holds; a computed one is unreliable or
// computed.
SweepPointStatus StatusOf(const ClassicSweepPoint& point) {
    if (!point.computed) return SweepPointStatus::LeftOut;
    return UnreliablePoint(point) ? SweepPointStatus::Unreliable : SweepPointStatus::Computed;
}

std::string FrequencyList(const std::vector<float>& freqsMHz, const std::vector<int>& indices, float toMHz) {
    const char* mask = SweepLabelMask(toMHz);
    auto text = [&](int i) { return Trim(FormatMask(freqsMHz[static_cast<size_t>(i)], mask)); };
    std::string list;
    for (size_t k = 0; k < indices.size();) {
        size_t end = k;
        while (end + 1 < indices.size() && indices[end + 1] == indices[end] + 1) ++end;
        if (!list.empty()) list += ", ";
        // Three or more consecutive points form a range, while two stay separate: indices
        // 2,3,4,7,8 give "f2 to f4, f7, f8 MHz".
        if (end - k >= 2) {
            list += text(indices[k]) + " to " + text(indices[end]);
            k = end + 1;
        } else {
            list += text(indices[k]);
            ++k;
        }
    }
    return list + " MHz";
}

std::optional<std::string> SweepGapsMessage(const std::vector<ClassicSweepPoint>& points, float toMHz) {
    std::vector<float> freqs;
    std::vector<LeftOutGroup> leftOut;
    std::vector<int> unreliable;
    int leftOutCount = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        freqs.push_back(points[i].freqMHz);
        const int index = static_cast<int>(i);
        switch (StatusOf(points[i])) {
        case SweepPointStatus::LeftOut: {
            ++leftOutCount;
            const std::string reason = ReasonOf(points[i]);
            const std::string kind = KindOf(points[i].problem);
            auto group = leftOut.begin();
            while (group != leftOut.end() && group->kind != kind) ++group;
            if (group == leftOut.end()) {
                // The first point of a group supplies both its reason and the message kept for
                // when the reasons differ.
                leftOut.push_back({kind, {index}, reason, points[i].problem, true});
            } else {
                group->indices.push_back(index);
                // Once any point's reason differs, the group shows the first point's own message
                // instead.
                group->sameReason = group->sameReason && group->reason == reason;
            }
            break;
        }
        case SweepPointStatus::Unreliable: unreliable.push_back(index); break;
        case SweepPointStatus::Computed: break;
        }
    }
    if (leftOut.empty() && unreliable.empty()) return std::nullopt;

    std::string text;
    if (leftOutCount > 0) {
        // The count covers all groups together; points.size() is every frequency of the sweep.
        text += "The Classic model could not compute the design at " + std::to_string(leftOutCount) + " of the " +
                std::to_string(points.size()) + " frequencies, left out of the curves:";
        // A reason whose figures change with the frequency is told by the
        // first point's own message, which names its frequency.
        for (const LeftOutGroup& group : leftOut)
            text += "\n" + FrequencyList(freqs, group.indices, toMHz) + ": " +
                    (group.sameReason ? group.reason : group.firstProblem);
    }
    if (!unreliable.empty()) {
        if (!text.empty()) text += "\n";
        text += "Unreliable, drawn dotted: " + FrequencyList(freqs, unreliable, toMHz) +
                ". The Classic input resistance is below " + TrimmedNumberText(kUnreliableInputOhm) +
                " ohms there, where the model's gain runs away.";
    }
    return text;
}

}  // namespace elemira
