#pragma once
// Table 3.8: student registrations in NC(V) Level 2 programmes by programme,
// population group and gender (registration type 9). Previous Page leads to
// frmPage6_1, Next Page to frmPage9.
#include "pages/NcvLevelPage.h"

class frmPage8 : public NcvLevelPage {
    Q_OBJECT
public:
    explicit frmPage8(QWidget* parent = nullptr);

    GridSheet* gridNCV;  // member 1 of the grid array
    QLineEdit* txtL2;
};
