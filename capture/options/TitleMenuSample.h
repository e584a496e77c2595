#pragma once

#include <QImage>
#include <QPoint>

// The four parts a Title & Menu capture can take, as its page's boxes stand.
struct TitleMenuParts {
    bool titleBar = false;
    bool menuBar = false;
    bool pulldown = false;
    bool cascading = false;

    bool operator==(const TitleMenuParts&) const = default;
};

enum class TitleMenuBox { TitleBar, MenuBar, Pulldown, Cascading };

// The boxes after a click on one of them (parts as they stand after the
// click): a pull-down menu is only taken with its menu bar below a title
// bar, and a cascading menu only with the pull-down it hangs from.
TitleMenuParts ApplyTitleMenuInterlock(TitleMenuParts parts, TitleMenuBox clicked);

// The sample picture of a combination and where it sits in the sample area;
// bitmap 0 where the combination has none.
struct TitleMenuSample {
    int bitmap = 0;
    QPoint offset;
};

TitleMenuSample ChooseTitleMenuSample(const TitleMenuParts& parts, bool eraseBackground);
// The picture of a sample bitmap number (625 to 640); null for any other.
QImage TitleMenuSampleImage(int bitmap);
