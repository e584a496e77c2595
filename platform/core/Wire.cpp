#include "platform/core/Wire.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Function-local so that wires defined at namespace scope in any library
// find it constructed, whatever order their files are initialised in.
std::vector<const WireBase*>& Registry()
{
    static std::vector<const WireBase*> wires;
    return wires;
}

QStringList Names(bool installedOnly)
{
    QStringList names;
    for (const WireBase* wire : Registry())
        if (!installedOnly || wire->installed())
            names << QString::fromLatin1(wire->name());
    names.sort();
    return names;
}

}  // namespace

WireBase::WireBase(const char* name) : m_name(name)
{
    Registry().push_back(this);
}

WireBase::~WireBase()
{
    std::erase(Registry(), this);
}

QStringList AllWires()
{
    return Names(false);
}

QStringList InstalledWires()
{
    return Names(true);
}

}  // namespace platform
