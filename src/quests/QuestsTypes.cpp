/*
 * Enters the quest and play-time analytics classes in the type registry, each under a string equal
 * to its class name. The quest kinds and their list go in as assets, while the handler, the
 * spawner classes and the timers go in as components.
 */
#include "quests/QuestsTypes.h"

#include "platform/content/TypeRegistry.h"
#include "quests/AnalyticsDebug.h"
#include "quests/AnalyticsEventsTest.h"
#include "quests/AnalyticsTimeArea.h"
#include "quests/AnalyticsTimeLevel.h"
#include "quests/AnalyticsTimeLevelArea.h"
#include "quests/AnalyticsTimeQuest.h"
#include "quests/QuestAnyBonus.h"
#include "quests/QuestBonuses.h"
#include "quests/QuestCrystals.h"
#include "quests/QuestEnemies.h"
#include "quests/QuestGameObject.h"
#include "quests/QuestHandler.h"
#include "quests/QuestLevel.h"
#include "quests/QuestList.h"
#include "quests/QuestSpawner.h"
#include "quests/QuestSpawnerPoint.h"
#include "quests/QuestTicket.h"
#include "quests/QuestUpgrades.h"

namespace game {

// The name is a separate string from the template argument, so renaming a class in code does not
// change the name it is registered under.
void RegisterQuestsTypes(platform::TypeRegistry& r) {
    r.Asset<QuestAnyBonus>("QuestAnyBonus");
    r.Asset<QuestBonuses>("QuestBonuses");
    r.Asset<QuestCrystals>("QuestCrystals");
    r.Asset<QuestEnemies>("QuestEnemies");
    r.Asset<QuestLevel>("QuestLevel");
    r.Asset<QuestTicket>("QuestTicket");
    r.Asset<QuestUpgrades>("QuestUpgrades");
    r.Asset<QuestList>("QuestList");
    r.Component<QuestHandler>("QuestHandler");
    r.Component<QuestSpawner>("QuestSpawner");
    r.Component<QuestSpawnerPoint>("QuestSpawnerPoint");
    r.Component<QuestGameObject>("QuestGameObject");
    r.Component<AnalyticsTimeLevelArea>("AnalyticsTimeLevelArea");
    r.Component<AnalyticsTimeLevel>("AnalyticsTimeLevel");
    r.Component<AnalyticsTimeArea>("AnalyticsTimeArea");
    r.Component<AnalyticsDebug>("AnalyticsDebug");
    // Registered as an asset, unlike the analytics classes around it, which are components.
    r.Asset<AnalyticsEventsTest>("AnalyticsEventsTest");
    r.Component<AnalyticsTimeQuest>("AnalyticsTimeQuest");
}

} // namespace game
