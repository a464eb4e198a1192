// Small component and asset classes and helpers shared by the content tests; the temporary
// content folder and the scene fixture are in support/SceneFixture.h.
#pragma once

#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace contenttest {

using namespace platform;

// The values leave a gap on purpose of contrast: High is 7 but sits at position 1 in the name
// list, so mixing up a position with a value would not give Tone::High.
enum class Tone { Low = 0, High = 7 };
// The unnamed parameter only selects the overload for this enum. Content must spell these names
// exactly, and the error for an unknown one lists them in this order: "(one of Low, High)".
inline auto EnumNames(Tone) {
    return std::array{std::pair{"Low", Tone::Low}, std::pair{"High", Tone::High}};
}

struct Stats {
    // Non-zero, so a field left out of content can be told from one set to zero: {"count": 3} must
    // leave speed at 1.
    float speed = 1;
    int count = 0;
    static void Bind(FieldBuilder<Stats>& b) {
        b.Field("speed", &Stats::speed).Field("count", &Stats::count);
    }
};

class Kind : public Asset {
public:
    float hardness = 1;
    Kind* next = nullptr;
    Template* prefab = nullptr;
    // The start value -1 means the hook has not run, since with no `next` the hook writes 0. It is
    // not bound, so content cannot set it.
    float nextHardnessSeenOnLoad = -1; // what OnLoaded saw through `next`
    static void Bind(FieldBuilder<Kind>& b) {
        b.Field("hardness", &Kind::hardness)
            .Field("next", &Kind::next)
            .Field("prefab", &Kind::prefab);
    }
    // Shows whether `next` was filled before this hook ran: a linked Kind with hardness 3 in its
    // file gives 3, while one still at its default would give 1.
    void OnLoaded() override { nextHardnessSeenOnLoad = next ? next->hardness : 0; }
};

// Unrelated to Kind, so that a reference can name an asset that exists but does not fit a Kind*
// field.
class OtherKind : public Asset {
public:
    static void Bind(FieldBuilder<OtherKind>&) {}
};

/// Every hook of every Marker, in call order ("create:Tag").
inline std::vector<std::string>& HookLog() {
    // One log shared by the whole test program. It outlives a single test, so a test that reads it
    // has to clear it first, as FieldReaderTest::SetUp does.
    static std::vector<std::string> log;
    return log;
}

class Marker : public Component {
public:
    std::string _tag;
    ObjectRef<Marker> _peer;
    static void Bind(FieldBuilder<Marker>& b) {
        b.Field("_tag", &Marker::_tag).Field("_peer", &Marker::_peer);
    }
    // With _tag "A" and a peer tagged "B" this logs "create:A>B"; with no peer it logs "create:A".
    void OnCreate() override {
        // Records the peer as seen from the hook, to show refs are set before hooks run.
        HookLog().push_back("create:" + _tag + (_peer ? ">" + _peer->_tag : ""));
    }
    void OnEnable() override { HookLog().push_back("enable:" + _tag); }
    void OnDestroy() override { HookLog().push_back("destroy:" + _tag); }
};

class Probe : public Component {
public:
    bool _b = false;
    int32_t _i = 5;
    int64_t _l = 0;
    uint32_t _u = 0;
    float _f = 2.5f;
    double _d = 0;
    std::string _s = "default";
    Vec2 _v2{0, 0};
    Vec3 _v3{0, 0, 0};
    Vec4 _v4{0, 0, 0, 0};
    Quat _q{1, 0, 0, 0};
    Color _c;
    Curve _curve;
    LayerMask _mask;
    Tone _tone = Tone::Low;
    std::vector<float> _list;
    Stats _stats;
    std::vector<Stats> _stages;
    Kind* _kind = nullptr;
    Template* _prefab = nullptr;
    ObjectRef<Marker> _marker;
    ObjectRef<Marker> _markerRef;
    std::vector<ObjectRef<Marker>> _markers;
    ObjectRef<SceneObject> _object;
    ObjectRef<Transform> _transform;

    // These strings are the keys content uses and the names that appear in error paths such as
    // "Shop#Probe._i".
    static void Bind(FieldBuilder<Probe>& b) {
        b.Field("_b", &Probe::_b)
            .Field("_i", &Probe::_i)
            .Field("_l", &Probe::_l)
            .Field("_u", &Probe::_u);
        b.Field("_f", &Probe::_f).Field("_d", &Probe::_d).Field("_s", &Probe::_s);
        b.Field("_v2", &Probe::_v2)
            .Field("_v3", &Probe::_v3)
            .Field("_v4", &Probe::_v4)
            .Field("_q", &Probe::_q);
        b.Field("_c", &Probe::_c).Field("_curve", &Probe::_curve).Field("_mask", &Probe::_mask);
        b.Field("_tone", &Probe::_tone)
            .Field("_list", &Probe::_list)
            .Field("_stats", &Probe::_stats);
        b.Field("_stages", &Probe::_stages)
            .Field("_kind", &Probe::_kind)
            .Field("_prefab", &Probe::_prefab);
        b.Field("_marker", &Probe::_marker).Field("_markerRef", &Probe::_markerRef);
        b.Field("_markers", &Probe::_markers).Field("_object", &Probe::_object);
        b.Field("_transform", &Probe::_transform);
    }
};

// Components and assets are registered separately: a scene that lists "Kind" as a component is
// refused as an unknown component type.
inline void RegisterTestTypes(TypeRegistry& r) {
    r.Component<Probe>("Probe");
    r.Component<Marker>("Marker");
    r.Asset<Kind>("Kind");
    r.Asset<OtherKind>("OtherKind");
}

using support::TempContent;

/// One scene object with one component of the given type and fields.
inline std::string SceneWith(const std::string& type, const std::string& fields) {
    // `fields` is pasted in as raw JSON, so it must be a complete object such as {"_i": 3}; use {}
    // for no fields.
    return R"({"objects": [{"name": "Shop", "components": [{"type": ")" + type +
           R"(", "fields": )" + fields + "}]}]}";
}

} // namespace contenttest
