// What a check of a game's files found: one line each, "file:line: error|warning: text",
// in the order of file and line, as a compiler reports.
#pragma once
#include <ostream>
#include <string>
#include <vector>

enum class Severity { kError, kWarning };

struct Finding {
    std::string file;
    int line;  // 0: the file as a whole
    Severity severity;
    std::string text;
};

class Findings {
public:
    void Add(const std::string& file, int line, Severity severity, std::string text);
    void Error(const std::string& file, int line, std::string text) {
        Add(file, line, Severity::kError, std::move(text));
    }
    void Warning(const std::string& file, int line, std::string text) {
        Add(file, line, Severity::kWarning, std::move(text));
    }
    int Count(Severity severity) const;
    // Sorted by file and line; findings of one line keep the order they were found in.
    std::vector<Finding> Sorted() const;
    void Print(std::ostream& out) const;

private:
    std::vector<Finding> findings_;
};
