// ReviewPanel: asks the player to rate the game with one to five stars after given amounts of
// counted play time. A second counts when it passes at level 3 or above while the ship is not
// attacking and no prompt is open; the count survives restarts ("ElapsedTime"). Each prompt
// uses the next interval ("ShowCount"); after the last one, or after a rating ("Reviewed"), no
// prompt comes again. A prompt that is due waits for a calm moment: nothing holding game time,
// the tickets panel shut, no fight, and the ship in no teleport, station or shop ring. Four or five
// stars open the app's page in the store through the device, built from the app identifier in
// content; fewer stars only record the rating.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Image;
} // namespace platform

namespace game {

class ReviewPanel;

/// One star button of the prompt; a click chooses that many stars.
class ReviewPanelStar : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ReviewPanelStar>& b) {
        b.Field("_emptyStar", &ReviewPanelStar::_emptyStar)
            .Field("_filledStar", &ReviewPanelStar::_filledStar);
    }

    void Initialize(int index, ReviewPanel& panel);
    void SetActive(bool filled);
    bool IsFilled() const { return _filled; }

    void OnCreate() override;

private:
    std::string _emptyStar, _filledStar; // sprite names
    platform::ObjectRef<platform::Image> _image;
    platform::Subscription _click;
    bool _filled = false;
};

class ReviewPanel : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ReviewPanel>& b);

    static constexpr const char* ElapsedTimeKey = "ElapsedTime";
    static constexpr const char* ShowCountKey = "ShowCount";
    static constexpr const char* ReviewedKey = "Reviewed";

    /// "market://details?id=" + `appIdentifier`; none unless the identifier is dotted words of
    /// letters, digits and underscores (the form app identifiers take).
    static std::optional<std::string> StoreLink(std::string_view appIdentifier);

    void Rate();
    void Later();
    void SetStar(int index);
    bool ShouldShowPanel() const;
    /// No pop-up, advert or presentation, no fight, and no teleport, station or shop ring.
    bool Calm() const;
    void ShowPanel();

    /// Whether the prompt is open; the button that closes it without a rating (null when unset).
    bool PanelShown() const;
    platform::Button* LaterButton() const { return _laterButton.Get(); }

    float ElapsedTime() const { return _elapsedTime; }
    int StarCount() const { return _starCount; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void CountSecond();
    void HidePanel();

    platform::ObjectRef<platform::SceneObject> _panel; // the rating pop-up
    std::vector<float> _intervals;                     // seconds of counted play per prompt
    platform::ObjectRef<platform::Button> _rateButton;
    platform::ObjectRef<platform::Button> _laterButton;
    std::vector<platform::ObjectRef<platform::SceneObject>> _panels; // other pop-ups
    std::string _appIdentifier;                                      // the app's store identifier
    std::vector<platform::ObjectRef<ReviewPanelStar>> _stars;
    float _elapsedTime = 0; // counted seconds since the last prompt
    float _timer = 0;       // seconds toward the next whole second
    int _starCount = 0;     // chosen stars; 0 until one is chosen
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
