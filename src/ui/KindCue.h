// KindCue: declares how a kind (a crystal kind, a bonus kind, friend or foe) is told apart from
// the others of its group besides its colour: the icon on its label and the mark on its model.
// It only declares; the content tests read it to check that kinds sharing an icon or a mark
// still differ in colour for every kind of colour vision.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

namespace game {

class KindCue : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<KindCue>& b) {
        b.Field("_group", &KindCue::_group)
            .Field("_kind", &KindCue::_kind)
            .Field("_colorGraphic", &KindCue::_colorGraphic)
            .Field("_colorMesh", &KindCue::_colorMesh)
            .Field("_icon", &KindCue::_icon)
            .Field("_mark", &KindCue::_mark);
    }

    const std::string& Group() const { return _group; }
    const std::string& Kind() const { return _kind; }
    /// The kind's colour: the graphic's, else the mesh's material colour; none when neither.
    std::optional<platform::Color> KindColor() const {
        if (auto* g = _colorGraphic.Get()) return g->GetColor();
        if (auto* m = _colorMesh.Get()) return m->GetMaterial().color;
        return std::nullopt;
    }
    /// The label's icon (a sprite name); empty when the label carries none.
    std::string Icon() const {
        auto* i = _icon.Get();
        return i ? i->SpriteName() : std::string();
    }
    /// The model's mark: its mesh and shape parameters; none when the model carries no mark.
    const platform::MeshRenderer* Mark() const { return _mark.Get(); }

private:
    std::string _group; // kinds are compared within their group
    std::string _kind;  // the kind's name in messages
    platform::ObjectRef<platform::Graphic> _colorGraphic;
    platform::ObjectRef<platform::MeshRenderer> _colorMesh;
    platform::ObjectRef<platform::Image> _icon;
    platform::ObjectRef<platform::MeshRenderer> _mark;
};

} // namespace game
