#pragma once
// Table 3.10: student registrations in NC(V) Level 4 programmes by programme,
// population group and gender (registration type 11). Previous Page leads to
// frmPage9, Next Page to frmOtherProgrammes.
#include "pages/NcvLevelPage.h"

class frmPage9_1 : public NcvLevelPage {
    Q_OBJECT
public:
    explicit frmPage9_1(QWidget* parent = nullptr);

    GridSheet* gridPage8_2;  // member 1 of the grid array
    QLineEdit* txtL4;
};
