#pragma once
// The icon store: a hidden window holding the pictures of the message boxes.
// It is created on first use and stays loaded, hidden, for the rest of the run.
#include <QPixmap>
#include <QWidget>

class QLabel;

class frmImages : public QWidget {
    Q_OBJECT
public:
    static frmImages& instance();
    // One of "picmessage", "picQuestion", "picStop", "picError".
    QPixmap picture(const QString& name) const;

private:
    frmImages();
    QLabel* addPicture(const QString& name, const QPixmap& pixmap);
};
