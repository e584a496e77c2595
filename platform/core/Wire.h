#pragma once

#include <QStringList>

namespace platform {

// An upward call. A library that must reach a part built above it declares a
// small interface and a Null implementation of it that answers "not there";
// only a program's composition root installs the real one. Every wire is
// known by name, so a test can list which ones a running program has filled
// and check that it cleared them all when it ended.
class WireBase {
public:
    explicit WireBase(const char* name);
    ~WireBase();
    WireBase(const WireBase&) = delete;
    WireBase& operator=(const WireBase&) = delete;

    const char* name() const { return m_name; }
    virtual bool installed() const = 0;

private:
    const char* m_name;
};

template <class Interface>
class Wire final : public WireBase {
public:
    Wire(const char* name, Interface& null) : WireBase(name), m_null(null) {}

    // The installed implementation, or the Null one.
    Interface& operator()() const { return m_impl ? *m_impl : m_null; }
    bool installed() const override { return m_impl != nullptr; }
    // Null clears it.
    void Install(Interface* impl) { m_impl = impl; }

private:
    Interface& m_null;
    Interface* m_impl = nullptr;
};

// Installs an implementation for as long as it lives, so a composition root
// that holds these clears everything it set when it goes.
template <class Interface>
class WireInstallation {
public:
    WireInstallation(Wire<Interface>& wire, Interface& impl) : m_wire(wire) { m_wire.Install(&impl); }
    ~WireInstallation() { m_wire.Install(nullptr); }
    WireInstallation(const WireInstallation&) = delete;
    WireInstallation& operator=(const WireInstallation&) = delete;

private:
    Wire<Interface>& m_wire;
};

// The names of every wire linked into the program, and of those with an
// implementation installed now; both sorted.
QStringList AllWires();
QStringList InstalledWires();

}  // namespace platform
