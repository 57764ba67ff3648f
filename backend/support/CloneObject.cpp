#include "backend/support/CloneObject.h"

namespace Trelmo::NET35::CloneDetail {

bool CopyMember(const Vornak::Json::MemberInfo& from, const void* source,
                const Vornak::Json::MemberInfo& to, void* destination) {
    // Type names stay off: a family member is read back by its discriminator.
    Vornak::Json::JsonWriter writer{Vornak::Json::WriteSettings{}};
    from.write(source, writer);
    std::string value = writer.Take();
    if (value == "null") return false;
    Vornak::Json::ReadContext cx;
    bool ok = Vornak::Json::ReadDocument(
        value, false, [&](Vornak::Json::JsonValue root) { return to.read(destination, root, cx); },
        cx);
    if (!ok) throw CloneError("Cannot copy " + std::string(to.name) + ": " + cx.Error().ToString());
    return true;
}

}  // namespace Trelmo::NET35::CloneDetail
