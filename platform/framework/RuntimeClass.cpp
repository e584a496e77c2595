/*
 * Answers class questions by walking chains of base pointers and by looking names up in one
 * process-wide registry; records are compared by address and must stay in place once registered.
 */
#include "platform/framework/RuntimeClass.h"

#include <stdexcept>

namespace platform {

bool RuntimeClass::isDerivedFrom(const RuntimeClass* other) const
{
    for (const RuntimeClass* c = this; c; c = c->base)
        if (c == other)
            return true;
    return false;
}

ClassRegistry& ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const RuntimeClass& cls)
{
    auto [it, inserted] = m_classes.emplace(cls.name, &cls);
    // Registering the same record again changes nothing; only a different record under a taken
    // name throws.
    if (!inserted && it->second != &cls)
        throw std::logic_error("class registered twice: " + cls.name);
}

const RuntimeClass* ClassRegistry::find(const std::string& name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
}

const RuntimeClass& CObject::runtimeClassInfo()
{
    static const RuntimeClass info{"CObject", 1, nullptr, {}};
    return info;
}

void CObject::Serialize(Archive&) {}

}  // namespace platform
