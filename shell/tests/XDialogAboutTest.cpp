/*
 * Builds the about box without showing it and checks the text of its labels, the credits and the
 * presence of a link button.
 */
#include "shell/XDialogAbout.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(XDialogAbout, NamesTheProductItsVersionAndEachLibraryItIsBuiltOn)
{
    XDialogAbout about;
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Quorvane")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 10.1.0")));
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("Windows")));
    // The credits are searched by substring, so wording around a library's name may change freely.
    for (const char* library : {"Qt", "ImageMagick", "libpng", "libjpeg-turbo", "zlib", "libharu"})
        EXPECT_TRUE(XDialogAbout::CreditText().contains(QLatin1String(library))) << library;
    EXPECT_NE(about.linkButton(), nullptr);
}
