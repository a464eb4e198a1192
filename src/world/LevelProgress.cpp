/*
 * Pulls the bar's fill and texts from the level controller, once on enabling and again on each
 * Updated event, so it holds no progress of its own.
 */
#include "world/LevelProgress.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LevelController.h"

namespace game {

void LevelProgress::Bind(platform::FieldBuilder<LevelProgress>& b) {
    b.Field("_indicator", &LevelProgress::_indicator)
        .Field("_text", &LevelProgress::_text)
        .Field("_textLevel", &LevelProgress::_textLevel);
}

void LevelProgress::OnEnable() {
    LevelController* levels = LevelController::Instance();
    if (!levels) return;
    // Copied at once because Updated comes only with a currency change; until then the bar would
    // show old content.
    Copy();
    _updated = levels->Updated.Subscribe([this] { Copy(); });
}

void LevelProgress::Copy() {
    LevelController* levels = LevelController::Instance();
    if (!levels) return;
    if (auto* image = _indicator.Get()) image->SetFillAmount(levels->Value());
    if (auto* text = _text.Get()) text->SetText(levels->Text());
    if (auto* text = _textLevel.Get()) text->SetText(levels->TextLevel());
}

} // namespace game
