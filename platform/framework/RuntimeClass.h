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
    std::map<std::string, const RuntimeClass*> m_classes;
};

// Base of every serialisable object.
class Archive;
class CObject {
public:
    virtual ~CObject() = default;
    // The root of every class family; abstract.
    static const RuntimeClass& runtimeClassInfo();
    virtual const RuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(Archive& ar);
    bool IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->isDerivedFrom(cls); }
};

}  // namespace platform

// The run-time class record of a class, for IsKindOf and expected bases.
#define QV_RUNTIME_CLASS(Class) (&Class::runtimeClassInfo())

// In the class body of every class with a run-time class record. The record
// is made on first use, so classes may be registered in any order.
#define QV_DECLARE_SERIAL(Class)                               \
public:                                                        \
    static const ::platform::RuntimeClass& runtimeClassInfo(); \
    const ::platform::RuntimeClass* GetRuntimeClass() const override;

// In one source file: a class that archives create by name.
#define QV_IMPLEMENT_SERIAL(Class, Base, Schema)                                                 \
    const ::platform::RuntimeClass& Class::runtimeClassInfo()                                    \
    {                                                                                            \
        static const ::platform::RuntimeClass info{                                              \
            #Class, Schema, QV_RUNTIME_CLASS(Base),                                              \
            []() -> std::unique_ptr<::platform::CObject> { return std::make_unique<Class>(); }}; \
        return info;                                                                             \
    }                                                                                            \
    const ::platform::RuntimeClass* Class::GetRuntimeClass() const                               \
    {                                                                                            \
        return &runtimeClassInfo();                                                              \
    }

// In one source file: a class that is registered but never created by name.
#define QV_IMPLEMENT_ABSTRACT(Class, Base, Schema)                                              \
    const ::platform::RuntimeClass& Class::runtimeClassInfo()                                   \
    {                                                                                           \
        static const ::platform::RuntimeClass info{#Class, Schema, QV_RUNTIME_CLASS(Base), {}}; \
        return info;                                                                            \
    }                                                                                           \
    const ::platform::RuntimeClass* Class::GetRuntimeClass() const                              \
    {                                                                                           \
        return &runtimeClassInfo();                                                             \
    }
