// The author's guide (docs/authoring.md) as its tests read it: the sections under its
// headings, and the rows of the op tables.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script/op_table.h"

namespace test_support {

inline std::string AuthorGuide() {
    std::ifstream in(std::string(DUSK_SOURCE_DIR) + "/docs/authoring.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text under the heading line `heading` up to the next heading of its level or above.
inline std::string GuideSection(const std::string& guide, const std::string& heading) {
    size_t start = guide.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    start += heading.size() + 2;
    const std::string level = heading.substr(0, heading.find(' '));
    size_t end = start;
    for (;;) {
        end = guide.find("\n#", end);
        if (end == std::string::npos) return guide.substr(start);
        size_t hashes = guide.find_first_not_of('#', end + 1) - (end + 1);
        if (hashes <= level.size()) return guide.substr(start, end - start);
        ++end;
    }
}

// Kind ("INSOP") to op names, from the table rows "| KIND | `A`, `B` | text |".
using OpRows = std::map<std::string, std::set<std::string>>;
inline void AddOpRows(const std::string& section, OpRows& rows) {
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 2) continue;
        auto trimmed = [](std::string text) {
            text.erase(0, text.find_first_not_of(" `"));
            text.erase(text.find_last_not_of(" `") + 1);
            return text;
        };
        if (cells[1].find('`') == std::string::npos) continue;  // the heading row
        std::string kind = trimmed(cells[0]);
        std::istringstream names(cells[1]);
        for (std::string name; std::getline(names, name, ',');) rows[kind].insert(trimmed(name));
    }
}

template <typename Op>
std::set<std::string> TableNames(const OpEntry<Op>* table) {
    std::set<std::string> names;
    for (; table->name; ++table) names.insert(table->name);
    return names;
}

// Every op of the game's nine tables is described, under its kind, in the guide's shared
// section or the game's own; and every op those sections name is in the game's table.
inline void ExpectGuideDescribesOps(const OpTables& tables, const std::string& ownSection) {
    const std::string guide = AuthorGuide();
    OpRows described;
    AddOpRows(GuideSection(guide, "### Ops of both games"), described);
    AddOpRows(GuideSection(guide, ownSection), described);
    const std::map<std::string, std::set<std::string>> inTables = {
        {"PTRFB", TableNames(tables.ptrfb)},     {"RECTHIT", TableNames(tables.recthit)},
        {"PREOP", TableNames(tables.preop)},     {"SHOWMSG", TableNames(tables.showmsg)},
        {"INSOP", TableNames(tables.insop)},     {"WEPDWN", TableNames(tables.wepdwn)},
        {"SCNSCR", TableNames(tables.scnscr)},   {"NXTFRM", TableNames(tables.nxtfrm)},
        {"NXTSCN", TableNames(tables.nxtscn)},
    };
    for (const auto& [kind, names] : inTables)
        for (const std::string& name : names)
            EXPECT_TRUE(described[kind].count(name)) << kind << " " << name << " is not in the guide";
    for (const auto& [kind, names] : described) {
        auto table = inTables.find(kind);
        ASSERT_NE(table, inTables.end()) << "the guide's op tables name the kind " << kind;
        for (const std::string& name : names)
            EXPECT_TRUE(table->second.count(name))
                << "the guide describes " << kind << " " << name << ", which the game lacks";
    }
}

}  // namespace test_support
