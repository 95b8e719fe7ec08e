/*
 * Gathers findings as they are reported, each text made a single line on entry, and sorts a copy
 * when they are read, so the stored order stays that of reporting.
 */
#include "tools/check/check_findings.h"

#include <algorithm>

void Findings::Add(const std::string& file, int line, Severity severity, std::string text) {
    // The games' messages end with a line feed, and a few have two lines; a report is one.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    findings_.push_back({file, line, severity, std::move(text)});
}

int Findings::Count(Severity severity) const {
    return int(std::count_if(findings_.begin(), findings_.end(),
                             [&](const Finding& f) { return f.severity == severity; }));
}

std::vector<Finding> Findings::Sorted() const {
    std::vector<Finding> sorted = findings_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return sorted;
}

void Findings::Print(std::ostream& out) const {
    for (const Finding& f : Sorted()) {
        out << f.file;
        if (f.line > 0) out << ':' << f.line;
        out << (f.severity == Severity::kError ? ": error: " : ": warning: ") << f.text << '\n';
    }
}
