/*
 * Turns the loosely typed values of a backend into the integers, texts and binary blocks that
 * callers ask for. A read fetches a QVariant from the backend, passes it through one of the
 * converters below and falls back to the caller's default when the value is missing or does not
 * convert. Writes and deletions go straight to the backend and return its answer. The end of the
 * file holds the one store shared by the whole process, opened on first use unless another was put
 * in place.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/settings/IniSettingsBackend.h"
#include "platform/settings/MemorySettingsBackend.h"

#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Accepts -2147483648 to 4294967295. The upper half of the unsigned range keeps its 32 bits and
// comes out negative: 4278190080 (0xFF000000) becomes -16777216, and a cast back to uint32_t
// restores it.
std::optional<int32_t> fromWide(qlonglong v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > qlonglong(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    return int32_t(uint32_t(v));
}

std::optional<int32_t> toInt32(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A large unsigned value has to be turned away before toLongLong(): 18446744073709551615
        // would become -1 there and pass the range check.
        return v.typeId() == QMetaType::ULongLong && v.toULongLong() > std::numeric_limits<uint32_t>::max()
                   ? std::nullopt
                   : fromWide(v.toLongLong());
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        bool ok = false;
        qlonglong n = 0;
        // The prefix is cut off before parsing, so "0x0A" gives 10. Text left over after the
        // digits fails the whole parse, as in "12abc", while "4294967296" parses and is then
        // refused by fromWide().
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            n = text.mid(2).toLongLong(&ok, 16);
        else
            n = text.toLongLong(&ok, 10);
        return ok ? fromWide(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> toText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    // An unquoted text with commas, edited by hand, comes back as a list.
    case QMetaType::QStringList:
        return v.toStringList().join(QLatin1Char(','));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toString();
    // Byte arrays end here, which keeps a binary block from being read as text.
    default:
        return std::nullopt;
    }
}

// Returns the pointer itself by reference, so that userSettings() and setUserSettings() work on
// the same one. It is created empty on the first call.
std::unique_ptr<SettingsStore>& processStore()
{
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : m_backend(std::move(backend)) {}

std::unique_ptr<SettingsStore> SettingsStore::inMemory()
{
    return std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>());
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const QString& path)
{
    return std::make_unique<SettingsStore>(std::make_unique<IniSettingsBackend>(path));
}

QString SettingsStore::userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/Zelmo/Quorvane.conf");
}

QString SettingsStore::machineFilePath()
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The list of standard locations includes the user's own folder, which must not be taken for
    // the machine's. From "/home/u/.config" and "/etc/xdg" only the second is left.
    dirs.removeAll(user);
    const QString base = dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.last();
    return base + QLatin1String("/Zelmo/Quorvane 10.conf");
}

int32_t SettingsStore::readInt(const QString& group, const QString& name, int32_t defaultValue) const
{
    const std::optional<QVariant> v = m_backend->value(group, name);
    if (!v)
        return defaultValue;
    return toInt32(*v).value_or(defaultValue);
}

int32_t SettingsStore::readIntInRange(const QString& group, const QString& name, int32_t defaultValue, int32_t lo,
                                      int32_t hi) const
{
    // The default is clamped too, so a default outside the range is not returned as it stands.
    // std::clamp needs lo <= hi.
    return std::clamp(readInt(group, name, defaultValue), lo, hi);
}

bool SettingsStore::writeInt(const QString& group, const QString& name, int32_t value)
{
    return m_backend->setValue(group, name, QVariant(int(value)));
}

QString SettingsStore::readString(const QString& group, const QString& name, const QString& defaultValue) const
{
    const std::optional<QVariant> v = m_backend->value(group, name);
    if (!v)
        return defaultValue;
    return toText(*v).value_or(defaultValue);
}

bool SettingsStore::writeString(const QString& group, const QString& name, const QString& value)
{
    // An empty text is still a text: keep it from reading back as a missing value.
    return m_backend->setValue(group, name, QVariant(value.isNull() ? QString(QLatin1String("")) : value));
}

std::optional<QByteArray> SettingsStore::readBinary(const QString& group, const QString& name) const
{
    const std::optional<QVariant> v = m_backend->value(group, name);
    // The stored type is compared instead of converting, because QVariant would readily turn a
    // string into bytes.
    if (!v || v->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v->toByteArray();
}

bool SettingsStore::writeBinary(const QString& group, const QString& name, const QByteArray& value)
{
    return m_backend->setValue(group, name, QVariant(value));
}

bool SettingsStore::deleteValue(const QString& group, const QString& name)
{
    return m_backend->removeValue(group, name);
}

bool SettingsStore::deleteGroup(const QString& group)
{
    return m_backend->removeGroup(group);
}

bool SettingsStore::hasValue(const QString& group, const QString& name) const
{
    return m_backend->value(group, name).has_value();
}

bool SettingsStore::hasGroup(const QString& group) const
{
    // The backend interface has no lookup for a group, so the stored spellings are compared one by
    // one.
    for (const QString& g : m_backend->groups()) {
        if (g.compare(group, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

SettingsStore& userSettings()
{
    std::unique_ptr<SettingsStore>& store = processStore();
    if (!store)
        store = SettingsStore::openFile(SettingsStore::userFilePath());
    return *store;
}

void setUserSettings(std::unique_ptr<SettingsStore> store)
{
    // Destroys the store held before, so a reference obtained earlier from userSettings() must not
    // be used after this. After a null pointer, the next userSettings() call opens the user's file
    // again.
    processStore() = std::move(store);
}

}  // namespace platform
