#pragma once
// The pictures of the shell windows, drawn by the program itself: the banner
// across the top of the start-up window and the main menu, and the picture
// of the about box.
#include <QPixmap>

// 850 x 97 pixels.
QPixmap BannerPicture();
// 424 x 314 pixels.
QPixmap AboutPicture();
