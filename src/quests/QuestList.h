// QuestList: the quest chain of a scene, in the order the quests are offered.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "quests/QuestBase.h"

#include <vector>

namespace game {

class QuestList : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<QuestList>& b) {
        b.Field("_quests", &QuestList::_quests);
    }

    const std::vector<QuestBase*>& Quests() const { return _quests; }

private:
    std::vector<QuestBase*> _quests;
};

} // namespace game
