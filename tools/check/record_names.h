// A checker's index of a record list by name, found as FindScene and FindZone find them
// (letters a-z and A-Z alike, the first record of a name in list order), without walking
// the list at every look-up: a check looks up hundreds of rule scenes.
#pragma once
#include <string>
#include <unordered_map>

template <typename Record>
class RecordNames {
public:
    explicit RecordNames(const Record* list) {
        for (const Record* r = list; r; r = r->link) byName_.emplace(Folded(r->name), r);
    }
    const Record* Find(const std::string& name) const {
        auto it = byName_.find(Folded(name));
        return it == byName_.end() ? nullptr : it->second;
    }

private:
    static std::string Folded(std::string name) {
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return name;
    }
    std::unordered_map<std::string, const Record*> byName_;
};
