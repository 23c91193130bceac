// The engine's view of an object: members reached by (lower-case) name with Variant arguments.
#pragma once

#include "platform/vbscript/Variant.h"

#include <span>

namespace korva::vbscript {

using Args = std::span<Variant>;

class Object : public RefCounted {
public:
    virtual QString typeName() const = 0;
    // Reads a property or calls a method for its value; raises 438 when there is no such member.
    virtual Variant getMember(const QString& name, Args args) = 0;
    // Assigns a property (isSet for Set obj.x = ...); raises 438 when there is none.
    virtual void setMember(const QString& name, Args args, const Variant& value, bool isSet);
    // Calls a member as a statement; by default the same as reading it.
    virtual Variant callMember(const QString& name, Args args) { return getMember(name, args); }
    // obj(args) and the object used as a value: its default member.
    virtual Variant getDefault(Args args);
    virtual void setDefault(Args args, const Variant& value);
    // For Each: the values to walk over, or false when the object is not a collection.
    virtual bool enumerate(std::vector<Variant>& out);
};

[[noreturn]] void raiseNoMember(const QString& name);

} // namespace korva::vbscript
