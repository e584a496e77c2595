#include "printing/HeaderFooterMacros.h"

#include "common/DateTimeText.h"
#include "imaging/XImage.h"
#include "platform/core/StringTable.h"
#include "printing/PrintState.h"
#include "settings/ClockSettings.h"

#include <QList>

namespace {

// A piece of the text being expanded: the user's own, which macros are
// searched in, or what a macro put there.
struct Piece {
    QString text;
    bool written = true;
};

struct Macro {
    uint32_t longFormId;
    const char* shortForm;
    // Left as written while only settings are edited or no image is there.
    bool ofImage;
    QString (*value)(const PrintState& state);
};

QString dateOf(time_t t)
{
    return FormatClockStamp(g_ClockSettings, t, true, false, {});
}

QString timeOf(time_t t)
{
    return FormatClockStamp(g_ClockSettings, t, false, true, {});
}

const Macro kMacros[] = {
    {4338, "$pdate", false, [](const PrintState& s) { return dateOf(s.printTime); }},
    {4337, "$ptime", false, [](const PrintState& s) { return timeOf(s.printTime); }},
    {4340, "$fdate", true, [](const PrintState& s) { return dateOf(s.printImage->m_tTime); }},
    {4339, "$ftime", true, [](const PrintState& s) { return timeOf(s.printImage->m_tTime); }},
    {4341, "$fname", true, [](const PrintState& s) { return s.printImage->m_strTitle.section(u'/', -1); }},
    {4345, "$path", true, [](const PrintState& s) { return s.printImage->m_strTitle; }},
    {4342, "$res", true,
     [](const PrintState& s) {
         return QStringLiteral("%1w x %2h").arg(s.printImage->m_nWidth).arg(s.printImage->m_nHeight);
     }},
};

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// Where the form (lower-case ASCII) first starts in the text, -1 when nowhere.
qsizetype findIgnoringAsciiCase(const QString& text, const QString& form)
{
    const qsizetype last = text.size() - form.size();
    for (qsizetype p = 0; p <= last; ++p) {
        qsizetype k = 0;
        while (k < form.size() && asciiLower(text[p + k].unicode()) == form[k].unicode())
            ++k;
        if (k == form.size())
            return p;
    }
    return -1;
}

// Replaces the first occurrence of the form in the written pieces; false
// when there is none.
bool replaceFirst(QList<Piece>& pieces, const QString& form, const QString& value)
{
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].written)
            continue;
        const QString text = pieces[i].text;
        const qsizetype p = findIgnoringAsciiCase(text, form);
        if (p < 0)
            continue;
        pieces[i] = Piece{text.left(p)};
        pieces.insert(i + 1, Piece{value, false});
        pieces.insert(i + 2, Piece{text.mid(p + form.size())});
        return true;
    }
    return false;
}

}  // namespace

QString ExpandHeaderFooterMacros(const QString& text)
{
    const PrintState& state = g_PrintState;
    QList<Piece> pieces{Piece{text}};
    for (const Macro& macro : kMacros) {
        if (macro.ofImage && (state.printContext == kPrintContextSettingsOnly || !state.printImage))
            continue;
        const QString value = macro.value(state);
        if (!replaceFirst(pieces, platform::LoadString(macro.longFormId), value))
            replaceFirst(pieces, QString::fromLatin1(macro.shortForm), value);
    }
    QString out;
    for (const Piece& piece : pieces)
        out += piece.text;
    return out;
}
