// Test helper for rules over registered fields: content values made up for any field type, and
// the check that a member holds what a content value says (a sample, or a shipped file's value).
// Samples differ from field to field, so two content names bound to one member, or a name
// registered twice, read back wrong. References are sampled empty; asset and template references
// written in content are checked against the asset or template they name, scene references
// only for being empty when written null.
#pragma once

#include "platform/content/ContentJson.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <vector>

namespace platform {
class AssetDatabase;
} // namespace platform

namespace support {

/// A content value of `type`, unlike what `current` holds where the type allows (null: no
/// current value). `seed` numbers the samples: it is advanced for every value made.
platform::Json SampleValue(const platform::TypeDesc& type, const void* current, int& seed);
/// A content object with a sample for every field in `fields` of the instance at `target`.
platform::Json SampleFields(const std::vector<platform::FieldInfo>& fields, const void* target,
                            int& seed);

/// How the member at `member` of `type` differs from the content value `value`; empty when it
/// holds it as written. `assets` resolves asset and template references (may be null when
/// there are none).
std::string Mismatch(const platform::Json& value, const platform::TypeDesc& type,
                     const void* member, const platform::AssetDatabase* assets);
/// As Mismatch for every field named in the content object `object`, each difference on a line
/// with the field's path.
std::string FieldsMismatch(const platform::Json& object,
                           const std::vector<platform::FieldInfo>& fields, const void* target,
                           const platform::AssetDatabase* assets, const std::string& path = "");

} // namespace support
