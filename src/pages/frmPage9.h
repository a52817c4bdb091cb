#pragma once
// Table 3.9: student registrations in NC(V) Level 3 programmes by programme,
// population group and gender (registration type 10). Previous Page leads to
// frmPage8, Next Page to frmPage9_1.
#include "pages/NcvLevelPage.h"

class frmPage9 : public NcvLevelPage {
    Q_OBJECT
public:
    explicit frmPage9(QWidget* parent = nullptr);

    GridSheet* gridNCV;  // member 1 of the grid array
    QLineEdit* txtL3;
};
