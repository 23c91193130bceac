/*
 * Gives objects their fallbacks: assigning a member or using a default member fails with error
 * 438, which quotes the name when there is one, and enumerate reports no collection.
 */
#include "platform/vbscript/Object.h"

#include "platform/vbscript/ErrorText.h"

namespace korva::vbscript {

void raiseNoMember(const QString& name)
{
    raiseError(438, name.isEmpty() ? errorText(438) : errorText(438) + QStringLiteral(": '%1'").arg(name));
}

void Object::setMember(const QString& name, Args, const Variant&, bool)
{
    raiseNoMember(name);
}

Variant Object::getDefault(Args)
{
    raiseNoMember(QString());
}

void Object::setDefault(Args, const Variant&)
{
    raiseNoMember(QString());
}

bool Object::enumerate(std::vector<Variant>&)
{
    return false;
}

} // namespace korva::vbscript
