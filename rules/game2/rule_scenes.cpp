#include "rules/rule_scenes.h"

std::vector<RuleScene> RuleScenes() { return {}; }
