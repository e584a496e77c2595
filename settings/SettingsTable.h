#pragma once

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsConversions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

// The member of a table whose record is the one plain value it stores.
inline constexpr auto kWholeRecord = [](auto& value) -> auto&
{
    return value;
};

// The stored values of one settings group: each value's name, where it lives
// in a record, its range and how it is converted. Load and save walk the same
// rows, so a value cannot be read under one spelling and written under
// another. A reset deletes the group and loads it again, which gives every
// value its default.
//
// A value's default is what its member holds in the defaults record the load
// is given (a default-constructed record unless the caller passes one), so a
// default is written once too, in the member's initialiser; defaults that
// depend on the screen or a folder go in through that record.
//
// A member is named by a member pointer, or, for a value inside a nested
// record or an array, by a callable that returns the value's place in a
// record, const or not (`[i](auto& r) -> auto& { return r.part[i].value; }`).
template <class Record>
class SettingsTable {
public:
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

    explicit SettingsTable(QString group) : m_group(std::move(group)) {}

    const QString& group() const { return m_group; }

    // A whole number of any integral member (a byte keeps the low 8 bits, a
    // COLORREF or ARGB word is stored as the signed integer with its bits),
    // brought into lo..hi at load.
    template <class Member>
    SettingsTable& integer(QString name, Member member, int32_t lo = kMin, int32_t hi = kMax)
    {
        using T = ValueType<Member>;
        static_assert(std::is_integral_v<T>);
        return stored(
            std::move(name), member, [](T v) { return int32_t(v); }, [](int32_t v) { return T(v); }, lo, hi);
    }

    // A switch held as a byte: any non-zero stored value reads as 1.
    template <class Member>
    SettingsTable& flag(QString name, Member member)
    {
        using T = ValueType<Member>;
        return stored(
            std::move(name), member, [](T v) { return int32_t(v); }, [](int32_t v) { return T(v != 0 ? 1 : 0); }, kMin,
            kMax);
    }

    // A fraction stored as a whole percentage in lo..hi.
    template <class Member>
    SettingsTable& percent(QString name, Member member, int32_t lo, int32_t hi)
    {
        return stored(std::move(name), member, FractionToPercent, PercentToFraction, lo, hi);
    }

    // An angle in radians stored as whole degrees in lo..hi.
    template <class Member>
    SettingsTable& degrees(QString name, Member member, int32_t lo, int32_t hi)
    {
        return stored(std::move(name), member, RadiansToDegrees, AngleToRadians, lo, hi);
    }

    template <class Member>
    SettingsTable& text(QString name, Member member)
    {
        return text(
            std::move(name), [member](const Record& r) { return std::invoke(member, r); },
            [member](Record& r, const QString& v) { std::invoke(member, r) = v; });
    }

    // A text the record keeps behind accessors, which may reshape it.
    template <class Get, class Set>
    SettingsTable& text(QString name, Get get, Set set)
    {
        m_fields.push_back(
            Field{std::move(name),
                  [get, set](const platform::SettingsStore& s, const QString& group, const QString& name, Record& r,
                             const Record& defaults) { set(r, s.readString(group, name, get(defaults))); },
                  [get](platform::SettingsStore& s, const QString& group, const QString& name, const Record& r) {
                      s.writeString(group, name, get(r));
                  }});
        return *this;
    }

    // Whether the store holds any of the table's values.
    bool isStored(const platform::SettingsStore& store) const
    {
        for (const Field& f : m_fields) {
            if (store.hasValue(m_group, f.name))
                return true;
        }
        return false;
    }

    void load(const platform::SettingsStore& store, Record& record, const Record& defaults = Record()) const
    {
        for (const Field& f : m_fields)
            f.load(store, m_group, f.name, record, defaults);
    }

    void save(platform::SettingsStore& store, const Record& record) const
    {
        for (const Field& f : m_fields)
            f.save(store, m_group, f.name, record);
    }

private:
    template <class Member>
    using ValueType = std::remove_cvref_t<std::invoke_result_t<Member, Record&>>;

    struct Field {
        QString name;
        std::function<void(const platform::SettingsStore&, const QString&, const QString&, Record&, const Record&)>
            load;
        std::function<void(platform::SettingsStore&, const QString&, const QString&, const Record&)> save;
    };

    template <class Member, class ToStored, class FromStored>
    SettingsTable& stored(QString name, Member member, ToStored toStored, FromStored fromStored, int32_t lo, int32_t hi)
    {
        m_fields.push_back(Field{std::move(name),
                                 [=](const platform::SettingsStore& s, const QString& group, const QString& name,
                                     Record& r, const Record& defaults) {
                                     const int32_t fallback = toStored(std::invoke(member, defaults));
                                     std::invoke(member, r) =
                                         fromStored(s.readIntInRange(group, name, fallback, lo, hi));
                                 },
                                 [=](platform::SettingsStore& s, const QString& group, const QString& name,
                                     const Record& r) { s.writeInt(group, name, toStored(std::invoke(member, r))); }});
        return *this;
    }

    QString m_group;
    std::vector<Field> m_fields;
};
