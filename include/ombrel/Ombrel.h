#pragma once
// Everything an application needs: the side-bar controls and the parts of the class-library
// layer they are used with (forms, the application object, image lists, colours, fonts, menus,
// form files).

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/FormStreaming.h"
#include "platform/Graphics.h"
#include "platform/ImageList.h"
#include "platform/Menus.h"
#include "control/Ombrel.h"
#include "control/OmbrelButton.h"
#include "control/OmbrelGroup.h"
#include "control/OmbrelScroll.h"
#include "control/Published.h"
