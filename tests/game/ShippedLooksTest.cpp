// What the shipped content shows resolves: every track of every animator in a shipped template
// finds the child it animates, and every glyph icon the content names is one the font draws.
// A miss shows as log noise each time it plays (an animator) or as a plain white square (an
// icon), which nothing else in the tests would notice.
#include "ShippedContent.h"

#include "platform/content/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/SpriteLibrary.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace game::testing {
namespace {

TEST(ShippedLooks, EveryAnimatorTrackOfAShippedTemplateFindsItsTarget) {
    platform::StaticState::ResetAll();
    platform::Log::SetQuiet(true);
    platform::MemoryStore store;
    ShippedContent content;
    ASSERT_TRUE(content.Load(store));
    {
        platform::Engine engine;
        for (platform::Template* tpl : content->Templates()) {
            platform::SceneObject* root = content.Make(engine, tpl->Name().c_str());
            if (!root) continue;
            std::vector<platform::Animator*> animators;
            root->GetComponentsInChildren(animators, true);
            for (platform::Animator* animator : animators) {
                const platform::AnimatorController* controller = animator->Controller();
                if (!controller) continue;
                for (const auto& layer : controller->Layers())
                    for (const auto& state : layer.states)
                        for (const auto& track : state.tracks)
                            EXPECT_TRUE(track.target.empty() ||
                                        animator->Object().FindChild(track.target))
                                << tpl->Name() << ": " << animator->Object().Name() << " animates '"
                                << track.target << "' in state " << state.name
                                << ", which it does not have";
            }
            engine.DestroyImmediate(*root);
        }
    }
    content.Reset();
    platform::Log::SetQuiet(false);
}

TEST(ShippedLooks, EveryGlyphIconTheContentNamesIsDrawnByTheFont) {
    platform::FontLibrary fonts;
    platform::SpriteLibrary sprites(fonts);
    const std::regex glyph(R"re("(glyph:[^"]+)")re");
    std::set<std::string> names;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::ContentRoot::Path())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), glyph), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    ASSERT_FALSE(names.empty());
    platform::Log::SetQuiet(true);
    for (const std::string& name : names)
        EXPECT_NE(sprites.Get(name), nullptr) << name << " is not in the font";
    platform::Log::SetQuiet(false);
}

} // namespace
} // namespace game::testing
