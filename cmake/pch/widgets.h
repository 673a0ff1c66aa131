// The lower layers' common headers and the Qt Widgets headers the controls,
// windows and their tests include (target_precompile_headers, cmake/Zelto.cmake).
#pragma once
#include "core.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
