// The reader's fault messages as a checker's report gives them: the games quote a line
// number in the text, which the report already shows before it, and an op name the game's
// table lacks gets the nearest name the table has.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The message without the line the games quote in it ("at line 14", ": line 14", "in line
// 14 file game.scn:").
std::string WithoutQuotedLine(std::string_view message);

// Every op name of the table of a kind as the games' messages call it ("ptrfb",
// "recthit", "preops", "insop", ...); empty for another word.
std::vector<std::string_view> OpNamesOfKind(std::string_view kind);

// " (did you mean NAME?)" for the closest of `names` to `name`, when one is close enough
// to be a slip of the keys; empty otherwise.
std::string NearestNameHint(std::string_view name, const std::vector<std::string_view>& names);

// The fault message as reported: its quoted line dropped, and for an unknown op the hint.
std::string CheckerFaultText(const char* message);
