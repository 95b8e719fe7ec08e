#include "tools/check/scene_fault_text.h"

#include <algorithm>
#include <cstdio>

#include "script/op_table.h"

namespace {

template <typename Op>
std::vector<std::string_view> NamesOf(const OpEntry<Op>* table) {
    std::vector<std::string_view> names;
    for (; table->name; ++table) names.emplace_back(table->name);
    return names;
}

char Folded(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

constexpr size_t kLongest = 256;

// Edits (insert, delete, replace, swap of neighbours) from one name to the other, letter
// case aside; names are short, so three rows of a fixed size hold the table. `a` comes
// folded (FoldedName), as it is compared with every name of a table. Beyond `cap` the
// count stops: any number above it is returned.
size_t EditDistance(std::string_view a, std::string_view name, size_t cap) {
    if (a.size() >= kLongest || name.size() >= kLongest) return kLongest;
    char b[kLongest];
    for (size_t j = 0; j < name.size(); ++j) b[j] = Folded(name[j]);
    size_t rows[3][kLongest];
    size_t *before = rows[0], *previous = rows[1], *current = rows[2];
    for (size_t j = 0; j <= name.size(); ++j) previous[j] = j;
    size_t leastBefore = 0;  // the least of the row before
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t least = current[0] = i;
        for (size_t j = 1; j <= name.size(); ++j) {
            size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            least = std::min(least, current[j]);
        }
        // Edits only add up along a path through the table, which meets one of each two
        // neighbouring rows (a swap steps over one): past the cap in both, it stays past.
        if (least > cap && leastBefore > cap) return least;
        leastBefore = least;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[name.size()];
}

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = Folded(c);
    return folded;
}

}  // namespace

std::string WithoutQuotedLine(std::string_view message) {
    // No std::regex: its static patterns would outlive the heap of a fuzz target's run.
    // One pass: what comes before each quote is copied once, and trimmed at its end.
    std::string text;
    text.reserve(message.size());
    size_t copied = 0;  // the message up to here is in `text`
    for (size_t at = message.find("line "); at != std::string_view::npos;
         at = message.find("line ", at)) {
        size_t end = at + 5;
        while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
        if (end == at + 5) {
            at = end;
            continue;
        }
        text.append(message.substr(copied, at - copied));
        if (text.ends_with("in ") || text.ends_with("at ")) text.resize(text.size() - 3);
        while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
        // "in line 7 file game.scn:WORD" gives ": WORD".
        if (message.compare(end, 6, " file ") == 0) {
            size_t colon = message.find(':', end + 6);
            end = colon == std::string_view::npos ? message.size() : colon + 1;
            text += ": ";
        }
        copied = at = end;
    }
    text.append(message.substr(copied));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == ':'))
        text.pop_back();
    return text;
}

std::vector<std::string_view> OpNamesOfKind(std::string_view kind) {
    const OpTables& t = kOpTables;
    if (kind == "ptrfb") return NamesOf(t.ptrfb);
    if (kind == "recthit") return NamesOf(t.recthit);
    if (kind == "preops") return NamesOf(t.preop);
    if (kind == "showmsg") return NamesOf(t.showmsg);
    if (kind == "insop") return NamesOf(t.insop);
    if (kind == "wepdwn") return NamesOf(t.wepdwn);
    if (kind == "scnscr") return NamesOf(t.scnscr);
    if (kind == "nxtfrm") return NamesOf(t.nxtfrm);
    if (kind == "nxtscn") return NamesOf(t.nxtscn);
    return {};
}

std::string NearestNameHint(std::string_view name, const std::vector<std::string_view>& names) {
    // A third of the name, at least one key and at most three: further is another word.
    const size_t limit = std::clamp<size_t>(name.size() / 3, 1, 3);
    const std::string folded = FoldedName(name);
    const std::string_view* best = nullptr;
    size_t bestDistance = 0;
    for (const std::string_view& candidate : names) {
        // Lengths further apart than the limit are further apart in edits too.
        size_t apart = name.size() > candidate.size() ? name.size() - candidate.size()
                                                      : candidate.size() - name.size();
        if (apart > limit) continue;
        size_t distance = EditDistance(folded, candidate, limit);
        if (!best || distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    if (!best || bestDistance == 0 || bestDistance > limit) return "";
    return " (did you mean " + std::string(*best) + "?)";
}

std::string CheckerFaultText(const char* message) {
    std::string text = WithoutQuotedLine(message);
    char kind[16], name[256];
    // "Couldn't find KIND function NAME: line N"; the name keeps the colon.
    if (std::sscanf(message, "Couldn't find %15[a-z] function %255s", kind, name) == 2) {
        std::string_view op = name;
        if (!op.empty() && op.back() == ':') op.remove_suffix(1);
        text += NearestNameHint(op, OpNamesOfKind(kind));
    }
    return text;
}
