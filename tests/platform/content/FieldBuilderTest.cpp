#include "platform/content/FieldBuilder.h"

#include <gtest/gtest.h>

using namespace platform;

// Named, not anonymous: its generic type names (Probe, Kind, Level) must not meet another test's
// when sources are compiled together.
namespace field_builder_test {

// Angry is 3 while its table position is 1, which keeps value and index distinguishable.
enum class Mode { Calm = 0, Angry = 3 };
constexpr auto EnumNames(Mode) {
    return std::array{std::pair{"Calm", Mode::Calm}, std::pair{"Angry", Mode::Angry}};
}

struct Level {
    int threshold = 0;
    std::vector<std::string> gates;
    static void Bind(FieldBuilder<Level>& b) {
        b.Field("threshold", &Level::threshold).Field("gates", &Level::gates);
    }
};

class Kind : public Asset {
public:
    float hardness = 1;
    static void Bind(FieldBuilder<Kind>& b) { b.Field("hardness", &Kind::hardness); }
};

class Base : public Component {
public:
    float _speed = 2;
    static void Bind(FieldBuilder<Base>& b) { b.Field("_speed", &Base::_speed); }
};

class Probe : public Base {
public:
    Mode _mode = Mode::Calm;
    std::vector<Level> _levels;
    Kind* _kind = nullptr;
    // Component and object references must be ObjectRefs: binding a `Base*` or a `SceneObject*`
    // member stops the build (static_assert in TypeDescOf), because a raw pointer would dangle
    // once the target is destroyed.
    ObjectRef<Base> _other;
    ObjectRef<SceneObject> _target;
    Curve _curve;
    Color _tint;
    static void Bind(FieldBuilder<Probe>& b) {
        b.Inherit<Base>();
        b.Field("_mode", &Probe::_mode)
            .Field("_levels", &Probe::_levels)
            .Field("_kind", &Probe::_kind);
        b.Field("_other", &Probe::_other).Field("_target", &Probe::_target);
        b.Field("_curve", &Probe::_curve).Field("_tint", &Probe::_tint);
    }
};

TEST(FieldBuilder, DescribesEveryFieldKindIncludingInheritedOnes) {
    const auto& fields = FieldsOf<Probe>();
    // One inherited field plus seven of its own.
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[0].name, "_speed");
    EXPECT_EQ(fields[0].type->kind, FieldKind::Float);
    EXPECT_EQ(fields[1].type->kind, FieldKind::Enum);
    EXPECT_EQ(fields[1].type->enumValues[1].second, 3);
    EXPECT_EQ(fields[2].type->kind, FieldKind::Array);
    EXPECT_EQ(fields[2].type->element->kind, FieldKind::Record);
    EXPECT_EQ(fields[3].type->kind, FieldKind::AssetRef);
    EXPECT_EQ(fields[4].type->kind, FieldKind::ComponentRef);
    EXPECT_EQ(fields[5].type->kind, FieldKind::ObjectRef);

    // Field 0 is declared in Base but is addressed from a Probe, so the inherited accessor must
    // work on the derived object.
    Probe p;
    *static_cast<float*>(fields[0].address(&p)) = 7;
    EXPECT_EQ(p._speed, 7);
    // Takes the enum's number, not its position in the name table.
    fields[1].type->setEnum(fields[1].address(&p), 3);
    EXPECT_EQ(p._mode, Mode::Angry);
    Kind k;
    EXPECT_TRUE(fields[3].type->setAsset(fields[3].address(&p), &k));
    EXPECT_EQ(p._kind, &k);
}

} // namespace field_builder_test
