#pragma once
// The station list: a list widget that lays out its rows once its window is on the screen rather than
// as it shows. A row's height is its text's, which asks the fonts: the window goes on the screen without
// waiting for them, and its list is laid out, scrolled to the current row, before anything is painted.

#include <QListWidget>

class StationList : public QListWidget {
    Q_OBJECT
public:
    explicit StationList(QWidget *parent);

protected:
    bool event(QEvent *event) override;

private:
    bool m_shown = false;
};
