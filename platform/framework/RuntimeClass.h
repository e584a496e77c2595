#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class CObject;

// Run-time class information of a serialisable class: the name written into
// archives, its schema, its base and how to make one (none for abstract classes).
struct RuntimeClass {
    std::string name;
    uint16_t schema = 1;
    const RuntimeClass* base = nullptr;
    std::function<std::unique_ptr<CObject>()> factory;

    bool isDerivedFrom(const RuntimeClass* other) const;
    bool isAbstract() const { return !factory; }
};

// Every class that can be read from an archive registers here once, at start-up.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    // Registering a second class under a name already taken is a programming error.
    void add(const RuntimeClass& cls);
    const RuntimeClass* find(const std::string& name) const;

private:
    std::map<std::string, const RuntimeClass*> classes_;
};

// Base of every serialisable object.
class Archive;
class CObject {
public:
    virtual ~CObject() = default;
    virtual const RuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(Archive& ar);
    bool IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->isDerivedFrom(cls); }
};

}  // namespace platform
