#pragma once
// Everything an application needs: the side-bar controls and the parts of the class-library
// layer they are used with (forms, the application object, image lists, colours, fonts, menus,
// form files).

#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/graphics/SystemColors.h"
#include "ombrel/platform/widgets/Menus.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelScroll.h"
#include "ombrel/control/Published.h"
