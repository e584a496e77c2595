#pragma once

#include <QList>
#include <QWidget>

class XAlignmentBox;

// The placement code a print page edits with two 3 x 3 grids of boxes, one
// for portrait (codes 0-8) and one for landscape (9-17), each column by
// column from the top left. A code and the code 9 higher name the same
// place, so both grids show it. Choosing a box repaints the open sheet's
// preview when the code changes.
class AlignmentBoxes {
public:
    explicit AlignmentBoxes(int code) : m_nCode(code) {}
    AlignmentBoxes(const AlignmentBoxes&) = delete;
    AlignmentBoxes& operator=(const AlignmentBoxes&) = delete;

    int Code() const { return m_nCode; }
    // The code as stored: the landscape grid's codes become 0-8, except 9,
    // which stays (it acts as 0).
    int StoredCode() const { return m_nCode > 9 ? m_nCode - 9 : m_nCode; }
    bool IsMarked(int index) const;
    void Select(int index);

    // A grid of nine boxes (9 x 12 dialog units each in portrait, 12 x 9 in
    // landscape) sized to fit them.
    QWidget* CreateGrid(bool landscape, QWidget* parent);
    XAlignmentBox* Box(int index) const { return m_boxes.value(index); }

private:
    int m_nCode;
    QList<XAlignmentBox*> m_boxes = QList<XAlignmentBox*>(18, nullptr);
};

// One box of a grid: black when it marks the code, white otherwise. A click
// or the focus chooses it.
class XAlignmentBox final : public QWidget {
public:
    XAlignmentBox(AlignmentBoxes& group, int index, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    AlignmentBoxes& m_group;
    int m_nIndex;
};
