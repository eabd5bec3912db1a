/*
 * Turns resource numbers into pictures and texts by way of two constant tables, one row per
 * number. Lookups scan a table from its start and report an unknown number with a null pointer or
 * an empty result, so callers need no exception handling. Every drawn pixmap goes through
 * drawPicture, which checks the input, loads the SVG, prepares a transparent pixmap and hands a
 * painter to a small drawing function that differs per public call. The stretched form and the
 * fitted form supply those functions; the nominal-size form and the icon build on the stretched
 * one. The only state is the constant tables, so calls may come in any order, and each drawing
 * call reads its SVG anew.
 */
#include "Resources.h"

#include "TwipsMath.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::platform {

namespace {

// Pictures by resource number, with their nominal pixel sizes.
constexpr std::array kPictures{
    PictureInfo{100, ":/corvane/pictures/corvane.svg", 32, 32},
    // Main window: picture buttons (normal, pressed), panel background, logo; the program icon.
    PictureInfo{2016, ":/corvane/pictures/button2016.svg", 134, 73},
    PictureInfo{2017, ":/corvane/pictures/button2017.svg", 134, 73},
    PictureInfo{2018, ":/corvane/pictures/button2018.svg", 134, 73},
    PictureInfo{2019, ":/corvane/pictures/button2019.svg", 134, 73},
    PictureInfo{2020, ":/corvane/pictures/button2020.svg", 134, 73},
    PictureInfo{2021, ":/corvane/pictures/button2021.svg", 134, 73},
    PictureInfo{2022, ":/corvane/pictures/button2022.svg", 134, 26},
    PictureInfo{2023, ":/corvane/pictures/button2023.svg", 134, 26},
    PictureInfo{2026, ":/corvane/pictures/panel2026.svg", 629, 428},
    PictureInfo{2030, ":/corvane/pictures/logo2030.svg", 180, 192},
    PictureInfo{3004, ":/corvane/pictures/icon3004.svg", 32, 32},
    // The feed-forward element note and the design tools' symbols.
    PictureInfo{3540, ":/corvane/pictures/note3540.svg", 399, 192},
    PictureInfo{3550, ":/corvane/pictures/nomenclature3550.svg", 241, 206},
    // The gravity drained tanks window: schematic pictures, axis captions, controller button.
    PictureInfo{1012, ":/corvane/pictures/ylabel1012.svg", 48, 180},
    PictureInfo{1014, ":/corvane/pictures/ylabel1014.svg", 48, 130},
    PictureInfo{1202, ":/corvane/pictures/handvalve1202.svg", 20, 19},
    PictureInfo{1210, ":/corvane/pictures/valve1210.svg", 46, 30},
    PictureInfo{1404, ":/corvane/pictures/levelcontroller1404.svg", 26, 26},
    PictureInfo{1501, ":/corvane/pictures/arrowdown1501.svg", 15, 15},
    PictureInfo{1505, ":/corvane/pictures/arrowright1505.svg", 15, 15},
    PictureInfo{1507, ":/corvane/pictures/arrowleft1507.svg", 70, 12},
    PictureInfo{1514, ":/corvane/pictures/constraint1514.svg", 114, 13},
    PictureInfo{3581, ":/corvane/pictures/feedforward3581.svg", 32, 32},
    PictureInfo{3588, ":/corvane/pictures/flowtransmitter3588.svg", 32, 32},
    // The DMC constraint indicator: every set enforced (3800), then the relaxed sets of the move, the CO and the PV.
    PictureInfo{3800, ":/corvane/pictures/constraintstate3800.svg", 114, 13},
    PictureInfo{3801, ":/corvane/pictures/constraintstate3801.svg", 114, 13},
    PictureInfo{3802, ":/corvane/pictures/constraintstate3802.svg", 114, 13},
    PictureInfo{3803, ":/corvane/pictures/constraintstate3803.svg", 114, 13},
    PictureInfo{3804, ":/corvane/pictures/constraintstate3804.svg", 114, 13},
    PictureInfo{3805, ":/corvane/pictures/constraintstate3805.svg", 114, 13},
    PictureInfo{3806, ":/corvane/pictures/constraintstate3806.svg", 114, 13},
    PictureInfo{3807, ":/corvane/pictures/constraintstate3807.svg", 114, 13},
    // The heat exchanger and pumped tank windows: controller buttons, valves, exchanger, pump, set-point arrow,
    // axis captions and the feed-forward bubbles.
    PictureInfo{1403, ":/corvane/pictures/tempcontroller1403.svg", 26, 26},
    PictureInfo{1201, ":/corvane/pictures/controlvalve1201.svg", 19, 23},
    PictureInfo{1204, ":/corvane/pictures/valve1204.svg", 20, 19},
    PictureInfo{1205, ":/corvane/pictures/controlvalve1205.svg", 19, 23},
    PictureInfo{1206, ":/corvane/pictures/handvalve1206.svg", 19, 20},
    PictureInfo{2006, ":/corvane/pictures/exchanger2006.svg", 86, 150},
    PictureInfo{2007, ":/corvane/pictures/pump2007.svg", 39, 25},
    PictureInfo{1508, ":/corvane/pictures/arrowup1508.svg", 12, 60},
    PictureInfo{1015, ":/corvane/pictures/ylabel1015.svg", 48, 192},
    PictureInfo{1017, ":/corvane/pictures/ylabel1017.svg", 48, 112},
    PictureInfo{3582, ":/corvane/pictures/flowtransmitter3582.svg", 20, 19},
    PictureInfo{3583, ":/corvane/pictures/feedforward3583.svg", 22, 36},
    // The single-loop custom process window: block diagram, slider thumb, axis captions, controller button.
    PictureInfo{3530, ":/corvane/pictures/controller3530.svg", 26, 26},
    PictureInfo{3531, ":/corvane/pictures/setpointarrow3531.svg", 30, 40},
    PictureInfo{3587, ":/corvane/pictures/feedforward3587.svg", 24, 38},
    PictureInfo{1405, ":/corvane/pictures/summing1405.svg", 18, 19},
    PictureInfo{1406, ":/corvane/pictures/summing1406.svg", 18, 19},
    PictureInfo{1506, ":/corvane/pictures/arrowup1506.svg", 15, 15},
    PictureInfo{1509, ":/corvane/pictures/sliderarrow1509.svg", 16, 12},
    PictureInfo{1018, ":/corvane/pictures/ylabel1018.svg", 48, 160},
    PictureInfo{1019, ":/corvane/pictures/ylabel1019.svg", 48, 192},
    // The two-loop windows' axis captions: the column's (two lines) and the multi-tank's (one line).
    PictureInfo{3598, ":/corvane/pictures/ylabel3598.svg", 28, 51},
    PictureInfo{3599, ":/corvane/pictures/ylabel3599.svg", 28, 51},
    PictureInfo{3600, ":/corvane/pictures/ylabel3600.svg", 28, 51},
    PictureInfo{3601, ":/corvane/pictures/ylabel3601.svg", 28, 51},
    PictureInfo{3850, ":/corvane/pictures/ylabel3850.svg", 11, 46},
    PictureInfo{3851, ":/corvane/pictures/ylabel3851.svg", 11, 53},
    PictureInfo{3852, ":/corvane/pictures/ylabel3852.svg", 11, 48},
    PictureInfo{3853, ":/corvane/pictures/ylabel3853.svg", 11, 53},
    // The column drawing without and with the reflux valve's signal line, and its composition controller.
    PictureInfo{2013, ":/corvane/pictures/column2013.svg", 168, 340},
    PictureInfo{1516, ":/corvane/pictures/column1516.svg", 168, 340},
    PictureInfo{1401, ":/corvane/pictures/compcontroller1401.svg", 26, 26},
    // Break marks across a horizontal and a vertical line.
    PictureInfo{3972, ":/corvane/pictures/break3972.svg", 10, 4},
    PictureInfo{3973, ":/corvane/pictures/break3973.svg", 4, 10},
    // The 2x2 custom process window: controller discs, model blocks, comparator and summing junction, the
    // feed-forward mark and the long set-point arrow.
    PictureInfo{3559, ":/corvane/pictures/controller3559.svg", 38, 38},
    PictureInfo{3560, ":/corvane/pictures/controller3560.svg", 38, 38},
    PictureInfo{3605, ":/corvane/pictures/block3605.svg", 67, 33},
    PictureInfo{3562, ":/corvane/pictures/block3562.svg", 67, 33},
    PictureInfo{3561, ":/corvane/pictures/block3561.svg", 67, 33},
    PictureInfo{3606, ":/corvane/pictures/block3606.svg", 67, 33},
    PictureInfo{3607, ":/corvane/pictures/block3607.svg", 67, 33},
    PictureInfo{3608, ":/corvane/pictures/block3608.svg", 67, 33},
    PictureInfo{3537, ":/corvane/pictures/comparator3537.svg", 18, 19},
    PictureInfo{3536, ":/corvane/pictures/summing3536.svg", 19, 18},
    PictureInfo{3007, ":/corvane/pictures/feedforward3007.svg", 19, 26},
    PictureInfo{3944, ":/corvane/pictures/setpointarrow3944.svg", 60, 12},
    // The simulation windows' toolbar pictures (the toolbar's image list, images 1 to 11).
    PictureInfo{4101, ":/corvane/pictures/tool4101.svg", 17, 17},
    PictureInfo{4102, ":/corvane/pictures/tool4102.svg", 17, 17},
    PictureInfo{4103, ":/corvane/pictures/tool4103.svg", 17, 17},
    PictureInfo{4104, ":/corvane/pictures/tool4104.svg", 17, 17},
    PictureInfo{4105, ":/corvane/pictures/tool4105.svg", 17, 17},
    PictureInfo{4106, ":/corvane/pictures/tool4106.svg", 17, 17},
    PictureInfo{4107, ":/corvane/pictures/tool4107.svg", 17, 17},
    PictureInfo{4108, ":/corvane/pictures/tool4108.svg", 17, 17},
    PictureInfo{4109, ":/corvane/pictures/tool4109.svg", 17, 17},
    PictureInfo{4110, ":/corvane/pictures/tool4110.svg", 17, 17},
    PictureInfo{4111, ":/corvane/pictures/tool4111.svg", 17, 17},
    PictureInfo{4112, ":/corvane/pictures/tool4112.svg", 17, 17}, // the 2x2 model view's strip-chart key
    PictureInfo{4113, ":/corvane/pictures/tool4113.svg", 17, 17}, // the 2x2 strip view's model-list key
    // The 2x2 strip view's axis captions (PV1, CO1, PV2, CO2), written bottom to top.
    PictureInfo{3591, ":/corvane/pictures/ylabel3591.svg", 34, 37},
    PictureInfo{3590, ":/corvane/pictures/ylabel3590.svg", 34, 37},
    PictureInfo{3593, ":/corvane/pictures/ylabel3593.svg", 34, 37},
    PictureInfo{3592, ":/corvane/pictures/ylabel3592.svg", 34, 37},
    // Controller design dialog: the PID and DMC symbols, the model rows' captions and equation symbols, the
    // feed-forward element explained, the help button.
    PictureInfo{1065, ":/corvane/pictures/symbol1065.svg", 12, 18},
    PictureInfo{1066, ":/corvane/pictures/symbol1066.svg", 16, 18},
    PictureInfo{1067, ":/corvane/pictures/symbol1067.svg", 18, 18},
    PictureInfo{1510, ":/corvane/pictures/symbol1510.svg", 10, 18},
    PictureInfo{1511, ":/corvane/pictures/symbol1511.svg", 15, 18},
    PictureInfo{1512, ":/corvane/pictures/symbol1512.svg", 10, 18},
    PictureInfo{1513, ":/corvane/pictures/symbol1513.svg", 15, 18},
    PictureInfo{3505, ":/corvane/pictures/caption3505.svg", 138, 18},
    PictureInfo{3506, ":/corvane/pictures/caption3506.svg", 138, 18},
    PictureInfo{3507, ":/corvane/pictures/caption3507.svg", 138, 18},
    PictureInfo{3509, ":/corvane/pictures/caption3509.svg", 138, 18},
    PictureInfo{3510, ":/corvane/pictures/caption3510.svg", 138, 18},
    PictureInfo{3511, ":/corvane/pictures/caption3511.svg", 138, 18},
    PictureInfo{3512, ":/corvane/pictures/caption3512.svg", 138, 18},
    PictureInfo{3513, ":/corvane/pictures/caption3513.svg", 138, 18},
    PictureInfo{3515, ":/corvane/pictures/caption3515.svg", 138, 18},
    PictureInfo{3516, ":/corvane/pictures/caption3516.svg", 138, 18},
    PictureInfo{3541, ":/corvane/pictures/caption3541.svg", 138, 18}, // the 2x2 FOPDT rows: time constant
    PictureInfo{3517, ":/corvane/pictures/symbol3517.svg", 19, 18},
    PictureInfo{3518, ":/corvane/pictures/symbol3518.svg", 20, 18},
    PictureInfo{3519, ":/corvane/pictures/symbol3519.svg", 20, 18},
    PictureInfo{3521, ":/corvane/pictures/symbol3521.svg", 20, 18},
    PictureInfo{3522, ":/corvane/pictures/symbol3522.svg", 17, 18},
    PictureInfo{3523, ":/corvane/pictures/symbol3523.svg", 20, 18},
    PictureInfo{3524, ":/corvane/pictures/symbol3524.svg", 21, 18},
    PictureInfo{3525, ":/corvane/pictures/symbol3525.svg", 21, 18},
    PictureInfo{3527, ":/corvane/pictures/symbol3527.svg", 21, 18},
    PictureInfo{3528, ":/corvane/pictures/symbol3528.svg", 17, 18},
    PictureInfo{3529, ":/corvane/pictures/feedforward3529.svg", 420, 321},
    PictureInfo{3628, ":/corvane/pictures/help3628.svg", 16, 16},
    // The design-tools window: the model equations, the tuning grids' headings, the tuning help button and
    // the toolbar's image list (images 1 to 10; Stop Fitting 7, Start Fitting 8).
    PictureInfo{1001, ":/corvane/pictures/equation1001.svg", 527, 199},
    PictureInfo{1002, ":/corvane/pictures/equation1002.svg", 527, 199},
    PictureInfo{1003, ":/corvane/pictures/equation1003.svg", 527, 199},
    PictureInfo{1004, ":/corvane/pictures/equation1004.svg", 527, 199},
    PictureInfo{1005, ":/corvane/pictures/equation1005.svg", 527, 199},
    PictureInfo{1006, ":/corvane/pictures/equation1006.svg", 527, 199},
    PictureInfo{1007, ":/corvane/pictures/equation1007.svg", 527, 199},
    PictureInfo{1008, ":/corvane/pictures/equation1008.svg", 527, 199},
    PictureInfo{1009, ":/corvane/pictures/equation1009.svg", 527, 199},
    PictureInfo{1050, ":/corvane/pictures/equation1050.svg", 527, 199},
    PictureInfo{1052, ":/corvane/pictures/equation1052.svg", 527, 216},
    PictureInfo{1053, ":/corvane/pictures/equation1053.svg", 527, 199},
    PictureInfo{3700, ":/corvane/pictures/tuning3700.svg", 175, 16},
    PictureInfo{3701, ":/corvane/pictures/tuning3701.svg", 175, 16},
    PictureInfo{3702, ":/corvane/pictures/tuning3702.svg", 175, 16},
    PictureInfo{3703, ":/corvane/pictures/tuning3703.svg", 175, 16},
    PictureInfo{3704, ":/corvane/pictures/tuning3704.svg", 175, 16},
    PictureInfo{3705, ":/corvane/pictures/tuning3705.svg", 175, 16},
    PictureInfo{3708, ":/corvane/pictures/tuning3708.svg", 175, 16},
    PictureInfo{1025, ":/corvane/pictures/tuning1025.svg", 54, 16},
    PictureInfo{1026, ":/corvane/pictures/tuning1026.svg", 54, 16},
    PictureInfo{1027, ":/corvane/pictures/tuning1027.svg", 54, 16},
    PictureInfo{3706, ":/corvane/pictures/tuning3706.svg", 54, 16},
    PictureInfo{3629, ":/corvane/pictures/help3629.svg", 21, 21},
    PictureInfo{4201, ":/corvane/pictures/tool4201.svg", 17, 17},
    PictureInfo{4202, ":/corvane/pictures/tool4202.svg", 17, 17},
    PictureInfo{4203, ":/corvane/pictures/tool4203.svg", 17, 17},
    PictureInfo{4204, ":/corvane/pictures/tool4204.svg", 17, 17},
    PictureInfo{4205, ":/corvane/pictures/tool4205.svg", 17, 17},
    PictureInfo{4206, ":/corvane/pictures/tool4206.svg", 17, 17},
    PictureInfo{4207, ":/corvane/pictures/tool4207.svg", 17, 17},
    PictureInfo{4208, ":/corvane/pictures/tool4208.svg", 17, 17},
    PictureInfo{4209, ":/corvane/pictures/tool4209.svg", 17, 17},
    PictureInfo{4210, ":/corvane/pictures/tool4210.svg", 17, 17},
    // The plot window's buttons and tool-bar keys: print, undo zoom, rescale, history, plot options, copy.
    PictureInfo{1101, ":/corvane/pictures/plot1101.svg", 16, 16},
    PictureInfo{1104, ":/corvane/pictures/plot1104.svg", 16, 16},
    PictureInfo{1120, ":/corvane/pictures/plot1120.svg", 16, 16},
    PictureInfo{1121, ":/corvane/pictures/plot1121.svg", 16, 16},
    PictureInfo{3100, ":/corvane/pictures/plot3100.svg", 16, 16},
    PictureInfo{9130, ":/corvane/pictures/plot9130.svg", 16, 16},
    // The graphical data editor's buttons: save, undo and redo crop, crop (each enabled and disabled).
    PictureInfo{1103, ":/corvane/pictures/plot1103.svg", 16, 16},
    PictureInfo{9901, ":/corvane/pictures/plot9901.svg", 16, 16},
    PictureInfo{9902, ":/corvane/pictures/plot9902.svg", 16, 16},
    PictureInfo{9903, ":/corvane/pictures/plot9903.svg", 16, 16},
    PictureInfo{9904, ":/corvane/pictures/plot9904.svg", 16, 16},
    PictureInfo{9905, ":/corvane/pictures/plot9905.svg", 16, 16},
    PictureInfo{9907, ":/corvane/pictures/plot9907.svg", 16, 16},
    // The process designer: parameter captions, gain and gain-units pictures, brackets, derivative symbols and
    // the general model forms.
    PictureInfo{1056, ":/corvane/pictures/gain1056.svg", 90, 14},
    PictureInfo{1057, ":/corvane/pictures/gain1057.svg", 91, 15},
    PictureInfo{1058, ":/corvane/pictures/gain1058.svg", 87, 15},
    PictureInfo{1059, ":/corvane/pictures/gain1059.svg", 107, 15},
    PictureInfo{1070, ":/corvane/pictures/model1070.svg", 376, 83},
    PictureInfo{1071, ":/corvane/pictures/model1071.svg", 376, 84},
    PictureInfo{1072, ":/corvane/pictures/model1072.svg", 377, 84},
    PictureInfo{1073, ":/corvane/pictures/model1073.svg", 377, 84},
    PictureInfo{1074, ":/corvane/pictures/model1074.svg", 376, 83},
    PictureInfo{1075, ":/corvane/pictures/model1075.svg", 376, 84},
    PictureInfo{1076, ":/corvane/pictures/model1076.svg", 376, 83},
    PictureInfo{1077, ":/corvane/pictures/model1077.svg", 376, 83},
    PictureInfo{1080, ":/corvane/pictures/derivative1080.svg", 42, 40},
    PictureInfo{1081, ":/corvane/pictures/derivative1081.svg", 42, 40},
    PictureInfo{1082, ":/corvane/pictures/derivative1082.svg", 42, 40},
    PictureInfo{1083, ":/corvane/pictures/derivative1083.svg", 42, 40},
    PictureInfo{1084, ":/corvane/pictures/derivative1084.svg", 42, 40},
    PictureInfo{1085, ":/corvane/pictures/model1085.svg", 376, 83},
    PictureInfo{1086, ":/corvane/pictures/model1086.svg", 377, 84},
    PictureInfo{1087, ":/corvane/pictures/model1087.svg", 376, 83},
    PictureInfo{1088, ":/corvane/pictures/model1088.svg", 376, 83},
    PictureInfo{1090, ":/corvane/pictures/bracket1090.svg", 5, 32},
    PictureInfo{1091, ":/corvane/pictures/bracket1091.svg", 6, 32},
    PictureInfo{1092, ":/corvane/pictures/model1092.svg", 376, 83},
    PictureInfo{1093, ":/corvane/pictures/model1093.svg", 376, 83},
    PictureInfo{1094, ":/corvane/pictures/model1094.svg", 376, 83},
    PictureInfo{1095, ":/corvane/pictures/model1095.svg", 377, 84},
    PictureInfo{1130, ":/corvane/pictures/caption1130.svg", 87, 15},
    PictureInfo{1131, ":/corvane/pictures/caption1131.svg", 116, 15},
    PictureInfo{1132, ":/corvane/pictures/caption1132.svg", 134, 15},
    PictureInfo{1133, ":/corvane/pictures/caption1133.svg", 119, 15},
    PictureInfo{1134, ":/corvane/pictures/caption1134.svg", 75, 15},
    PictureInfo{1135, ":/corvane/pictures/caption1135.svg", 75, 15},
    PictureInfo{1136, ":/corvane/pictures/caption1136.svg", 108, 15},
    PictureInfo{1137, ":/corvane/pictures/caption1137.svg", 98, 15},
    PictureInfo{1138, ":/corvane/pictures/caption1138.svg", 91, 15},
    PictureInfo{1139, ":/corvane/pictures/units1139.svg", 59, 11},
    PictureInfo{1140, ":/corvane/pictures/units1140.svg", 33, 11},
    PictureInfo{1141, ":/corvane/pictures/units1141.svg", 26, 11},
    PictureInfo{1145, ":/corvane/pictures/units1145.svg", 53, 11},
    PictureInfo{3514, ":/corvane/pictures/caption3514.svg", 120, 15},
    PictureInfo{3538, ":/corvane/pictures/caption3538.svg", 108, 15},
    PictureInfo{3539, ":/corvane/pictures/caption3539.svg", 98, 15},
    PictureInfo{3542, ":/corvane/pictures/caption3542.svg", 90, 15},
    PictureInfo{3543, ":/corvane/pictures/caption3543.svg", 94, 15},
    PictureInfo{3544, ":/corvane/pictures/caption3544.svg", 98, 15},
    // The step-response dialogs' general model form: overdamped and underdamped denominators.
    PictureInfo{3551, ":/corvane/pictures/denominator3551.svg", 171, 18},
    PictureInfo{3553, ":/corvane/pictures/denominator3553.svg", 159, 18},
    // The model-parameter symbols of the design-tools plot: T1, T2, lead time, natural period and K*.
    PictureInfo{1033, ":/corvane/pictures/symbol1033.svg", 17, 17},
    PictureInfo{1034, ":/corvane/pictures/symbol1034.svg", 21, 17},
    PictureInfo{1035, ":/corvane/pictures/symbol1035.svg", 17, 17},
    PictureInfo{1045, ":/corvane/pictures/symbol1045.svg", 17, 17},
    PictureInfo{1062, ":/corvane/pictures/symbol1062.svg", 21, 17},
    // The design tools' parameter grid: the row labels and the blank ground of the separator row.
    PictureInfo{1040, ":/corvane/pictures/param1040.svg", 175, 18},
    PictureInfo{1028, ":/corvane/pictures/param1028.svg", 175, 20},
    PictureInfo{1029, ":/corvane/pictures/param1029.svg", 175, 20},
    PictureInfo{1030, ":/corvane/pictures/param1030.svg", 175, 20},
    PictureInfo{1031, ":/corvane/pictures/param1031.svg", 175, 20},
    PictureInfo{1032, ":/corvane/pictures/param1032.svg", 175, 20},
    PictureInfo{1047, ":/corvane/pictures/param1047.svg", 175, 17},
    PictureInfo{1048, ":/corvane/pictures/param1048.svg", 175, 17},
    PictureInfo{1054, ":/corvane/pictures/param1054.svg", 175, 20},
    PictureInfo{1055, ":/corvane/pictures/param1055.svg", 175, 20},
    PictureInfo{1039, ":/corvane/pictures/param1039.svg", 175, 20},
    PictureInfo{1049, ":/corvane/pictures/param1049.svg", 175, 20},
    PictureInfo{4065, ":/corvane/pictures/param4065.svg", 175, 20},
    // The graphical integrating fit's symbols: Uss and the dead time.
    PictureInfo{1063, ":/corvane/pictures/symbol1063.svg", 24, 17},
    PictureInfo{1036, ":/corvane/pictures/symbol1036.svg", 17, 17},
    // The jacketed reactor window: the reactor, the arrows of the cascade, the disturbance measurement and the
    // feed-forward marks, the stirrer frames and the cascade's axis captions.
    PictureInfo{2014, ":/corvane/pictures/reactor2014.svg", 142, 165},
    PictureInfo{3535, ":/corvane/pictures/arrowright3535.svg", 73, 12},
    PictureInfo{1515, ":/corvane/pictures/arrowup1515.svg", 12, 95},
    PictureInfo{3578, ":/corvane/pictures/disturbance3578.svg", 32, 24},
    PictureInfo{3579, ":/corvane/pictures/disturbance3579.svg", 32, 24},
    PictureInfo{3585, ":/corvane/pictures/feedforward3585.svg", 16, 9},
    PictureInfo{3586, ":/corvane/pictures/feedforward3586.svg", 16, 9},
    PictureInfo{1301, ":/corvane/pictures/stirrer1301.svg", 33, 13},
    PictureInfo{1302, ":/corvane/pictures/stirrer1302.svg", 33, 13},
    PictureInfo{1303, ":/corvane/pictures/stirrer1303.svg", 33, 13},
    PictureInfo{1304, ":/corvane/pictures/stirrer1304.svg", 33, 13},
    PictureInfo{1305, ":/corvane/pictures/stirrer1305.svg", 33, 13},
    PictureInfo{1306, ":/corvane/pictures/stirrer1306.svg", 33, 13},
    PictureInfo{1307, ":/corvane/pictures/stirrer1307.svg", 33, 13},
    PictureInfo{3594, ":/corvane/pictures/ylabel3594.svg", 40, 110},
    PictureInfo{3596, ":/corvane/pictures/ylabel3596.svg", 40, 126},
    PictureInfo{3597, ":/corvane/pictures/ylabel3597.svg", 40, 110},
    // The furnace window: the furnace, the valves, the instrument bubbles and arrows of the ratio and override
    // stations, the axis captions and the flame pictures.
    PictureInfo{3950, ":/corvane/pictures/furnace3950.svg", 97, 113},
    PictureInfo{3943, ":/corvane/pictures/tcarrow3943.svg", 24, 30},
    PictureInfo{1203, ":/corvane/pictures/airvalve1203.svg", 23, 19},
    PictureInfo{3960, ":/corvane/pictures/flowcontroller3960.svg", 25, 25},
    PictureInfo{3956, ":/corvane/pictures/flowtransmitter3956.svg", 19, 18},
    PictureInfo{3963, ":/corvane/pictures/ratio3963.svg", 26, 26},
    PictureInfo{3966, ":/corvane/pictures/multiplier3966.svg", 30, 30},
    PictureInfo{3964, ":/corvane/pictures/highselect3964.svg", 31, 31},
    PictureInfo{3971, ":/corvane/pictures/highselect3971.svg", 31, 31},
    PictureInfo{3961, ":/corvane/pictures/arrowup3961.svg", 12, 26},
    PictureInfo{3942, ":/corvane/pictures/arrowright3942.svg", 56, 12},
    PictureInfo{3941, ":/corvane/pictures/arrowleft3941.svg", 36, 12},
    PictureInfo{3940, ":/corvane/pictures/arrowleft3940.svg", 36, 12},
    PictureInfo{3965, ":/corvane/pictures/arrowhead3965.svg", 5, 9},
    PictureInfo{3969, ":/corvane/pictures/break3969.svg", 4, 10},
    PictureInfo{3955, ":/corvane/pictures/feedforward3955.svg", 22, 36},
    PictureInfo{3954, ":/corvane/pictures/ylabel3954.svg", 40, 80},
    PictureInfo{3952, ":/corvane/pictures/ylabel3952.svg", 40, 110},
    PictureInfo{3951, ":/corvane/pictures/ylabel3951.svg", 40, 90},
    PictureInfo{3953, ":/corvane/pictures/ylabel3953.svg", 40, 110},
    PictureInfo{4000, ":/corvane/pictures/flame4000.svg", 83, 23},
    PictureInfo{4011, ":/corvane/pictures/flame4011.svg", 83, 23},
    PictureInfo{4012, ":/corvane/pictures/flame4012.svg", 83, 23},
    PictureInfo{4013, ":/corvane/pictures/flame4013.svg", 83, 23},
    PictureInfo{4014, ":/corvane/pictures/flame4014.svg", 83, 23},
    PictureInfo{4015, ":/corvane/pictures/flame4015.svg", 83, 23},
    PictureInfo{4021, ":/corvane/pictures/flame4021.svg", 83, 23},
    PictureInfo{4022, ":/corvane/pictures/flame4022.svg", 83, 23},
    PictureInfo{4023, ":/corvane/pictures/flame4023.svg", 83, 23},
    PictureInfo{4024, ":/corvane/pictures/flame4024.svg", 83, 23},
    PictureInfo{4025, ":/corvane/pictures/flame4025.svg", 83, 23},
    PictureInfo{4031, ":/corvane/pictures/flame4031.svg", 83, 23},
    PictureInfo{4032, ":/corvane/pictures/flame4032.svg", 83, 23},
    PictureInfo{4033, ":/corvane/pictures/flame4033.svg", 83, 23},
    PictureInfo{4034, ":/corvane/pictures/flame4034.svg", 83, 23},
    PictureInfo{4035, ":/corvane/pictures/flame4035.svg", 83, 23},
    PictureInfo{4041, ":/corvane/pictures/flame4041.svg", 83, 23},
    PictureInfo{4042, ":/corvane/pictures/flame4042.svg", 83, 23},
    PictureInfo{4043, ":/corvane/pictures/flame4043.svg", 83, 23},
    PictureInfo{4044, ":/corvane/pictures/flame4044.svg", 83, 23},
    PictureInfo{4045, ":/corvane/pictures/flame4045.svg", 83, 23},
    PictureInfo{4051, ":/corvane/pictures/flame4051.svg", 83, 23},
    PictureInfo{4052, ":/corvane/pictures/flame4052.svg", 83, 23},
    PictureInfo{4053, ":/corvane/pictures/flame4053.svg", 83, 23},
    PictureInfo{4054, ":/corvane/pictures/flame4054.svg", 83, 23},
    PictureInfo{4055, ":/corvane/pictures/flame4055.svg", 83, 23},
};

// One row of the text table. The numbers are a series separate from the picture numbers: 1001 is
// the text "PID" here and an equation picture in the table above, so a number means something only
// together with the function it is passed to.
struct StringEntry {
    // The key that resString compares for equality. If a number stood in two rows, the earlier row
    // would be found and the later one never.
    int number;
    // Points to a string literal, which lives as long as the program, so the row owns nothing and
    // nothing has to be freed. resString decodes it as UTF-8, so a text with characters beyond
    // ASCII has to be stored in that encoding.
    const char* text; // UTF-8
};

// The array's length is deduced from the rows, so adding a text takes one new row and no count to
// adjust, but every row has to be written as a StringEntry for the deduction to work. Different
// numbers may carry the same text (111 and 113, or 201 and 1000), so a text cannot be turned back
// into its number.
constexpr std::array kStrings{
    // The model forms of the design tools, by 100 + form number.
    StringEntry{101, "First Order "},
    StringEntry{102, "First Order Plus Dead Time (FOPDT)"},
    StringEntry{103, "Second Order Integrating"},
    StringEntry{104, "SOPDT Integrating"},
    StringEntry{105, "Second Order Overdamped"},
    StringEntry{106, "Second Order Plus Dead Time (SOPDT)"},
    StringEntry{107, "Second Order with Lead Time"},
    StringEntry{108, "SOPDT with Lead Time"},
    StringEntry{109, "Second Order Underdamped"},
    StringEntry{110, "SOPDT Underdamped"},
    StringEntry{111, "First Order Integrating"},
    StringEntry{112, "FOPDT Integrating"},
    StringEntry{113, "First Order Integrating"},
    StringEntry{114, "FOPDT Integrating"},
    StringEntry{201, "Manual Mode"},
    StringEntry{301, "Gravity Drained Tank"},
    StringEntry{302, "Heat Exchanger"},
    StringEntry{303, "Pumped Tank"},
    StringEntry{400, "Corvane"},
    StringEntry{1000, "Manual Mode"},
    StringEntry{1001, "PID"},
    StringEntry{1002, "PID with Feed Forward"},
    StringEntry{1003, "PID with Smith Predictor"},
    StringEntry{1004, "Discrete Sampled Data"},
    StringEntry{1005, "Dynamic Matrix Control, DMC"},
    StringEntry{1010, "off:  Integral Mode"},
    StringEntry{1011, "ON:  Integral with Anti-Reset Windup"},
    StringEntry{1012, "ON:  (Integral with Windup)"},
    StringEntry{1100, "off:  Derivative Mode"},
    StringEntry{1101, "ON:  Ideal / Non-interacting"},
    StringEntry{1102, "ON:  Interacting"},
    StringEntry{1103, "Measurement"},
    StringEntry{1104, "(Error)"},
    StringEntry{1105, "ON"},
    StringEntry{1106, "off"},
    StringEntry{1150, "ON:  Proportional - Reverse Acting, Kc > 0"},
    StringEntry{1151, "ON:  Proportional - Direct Acting, Kc < 0"},
    StringEntry{1160, "off"},
    StringEntry{1161, "ON"},
};

} // namespace

// Returns a pointer into the constant table, not a copy. It stays valid for the whole run of the
// program, can be kept by the caller and must not be deleted. Finding a row says only that the
// number is listed; whether its SVG can be loaded shows when drawPicture opens it.
const PictureInfo* picture(int number) {
    // The rows are grouped by window and not sorted by number (3004 and 3540 come before 1012), so
    // a search that relies on order would miss entries. The loop variable has to be a reference:
    // with a copy, the address returned below would point to a local that is gone after the
    // return.
    for (const auto& p : kPictures)
        if (p.number == number)
            return &p;
    // Reached after every row has been compared. Callers have to test for this before they read
    // the path or the size, as each of the functions below does.
    return nullptr;
}

namespace {
// The picture drawn by draw(painter, renderer, picture) on a transparent pixmap of size device-independent
// pixels; a null pixmap for an unknown number or an empty size.
template <class Draw> QPixmap drawPicture(int number, const QSize& size, qreal dpr, Draw draw) {
    // The row is looked up here even if the caller has already done so, which lets the public
    // functions pass a bare number and leave the unknown case to this one place. It is also handed
    // on to the drawing function, which may need the nominal size.
    const PictureInfo* p = picture(number);
    // The null test comes first because the path is read from the row just below. A size counts as
    // empty when either side is zero or less, so a box of 40 by 0 ends here, before an SVG is read
    // for nothing.
    if (!p || size.isEmpty())
        return QPixmap();
    // The path starts with ":/", so Qt reads the file from the resources built into the program
    // and not from disk. The renderer is local and parses the SVG on every call; code that paints
    // the same picture often does better to keep the returned pixmap than to ask for it again.
    QSvgRenderer renderer(QString::fromLatin1(p->path));
    // The renderer is not valid when the path is not among the resources or its content does not
    // load as SVG. A row added to the table without its resource file therefore gives a null
    // pixmap, the same result as an unknown number.
    if (!renderer.isValid())
        return QPixmap();
    // Written as "not greater than zero" so that it also catches NaN, for which every comparison
    // is false; a plain "less than or equal to zero" would let NaN through to the rounding below.
    // Zero, negative and NaN ratios are all treated as 1.
    if (!(dpr > 0))
        dpr = 1.0;
    // The pixmap is made in device pixels, each side rounded to the nearest whole one with halves
    // going up: 134 by 73 at a ratio of 1.5 is 201 by 109.5 and becomes 201 by 110. A side that
    // rounds to 0, such as 4 at a ratio of 0.1, makes the pixmap null, and the test below returns
    // it as such. A QPixmap also needs the GUI application object to exist, which the plain table
    // lookups do not.
    QPixmap pm(
        QSize(static_cast<int>(std::lround(size.width() * dpr)), static_cast<int>(std::lround(size.height() * dpr))));
    // Out of memory the pixmap or its painter cannot be made: nothing is drawn, and the null pixmap shows nothing.
    if (pm.isNull())
        return QPixmap();
    // A new pixmap has undefined content. Without this fill, whatever was in its memory would show
    // through wherever the SVG draws nothing.
    pm.fill(Qt::transparent);
    // The pixmap's ratio is still 1 at this point, so the painter's coordinates are device pixels.
    // The drawing functions count on this: one fills the whole surface, the other applies the
    // ratio itself.
    QPainter painter(&pm);
    // A painter that could not begin on the pixmap would draw nothing. Returning a null pixmap
    // lets callers tell this failure from a picture that is merely blank.
    if (!painter.isActive())
        return QPixmap();
    // The drawing function gets the corrected ratio, not the caller's raw value, and so must use
    // this argument rather than a captured one. Its outcome is not reported: if it draws nothing,
    // a fully transparent pixmap of the asked size is returned, which is not null.
    draw(painter, renderer, *p, dpr);
    // The painter is declared after the pixmap and would otherwise stay active until the function
    // is left. It has to let go of the pixmap before the ratio is changed and the pixmap is
    // returned.
    painter.end();
    // Set only after drawing. A ratio set earlier would already scale the painter, and the fitted
    // drawing, which scales by the ratio itself, would come out too large by that factor. With it
    // set, the 201 by 110 pixels of the example above show at about 134 by 73 logical pixels.
    pm.setDevicePixelRatio(dpr);
    return pm;
}
} // namespace

// Stretches the picture to the given box, width and height each by its own factor. A picture of 32
// by 32 asked for at 64 by 32 comes out twice as wide and no taller; picturePixmapFitted is the
// one that keeps the shape.
QPixmap picturePixmap(int number, const QSize& size, qreal dpr) {
    return drawPicture(number, size, dpr, [](QPainter& painter, QSvgRenderer& renderer, const PictureInfo&, qreal) {
        // Without a target rectangle the renderer fills the painter's whole surface, here the
        // pixmap in device pixels. The ratio is thus already accounted for by the pixmap's size,
        // and this function can ignore it.
        renderer.render(&painter);
    });
}

namespace {
// The rows and columns with any ink where the picture draws at its nominal size.
QRect inkAtNominalSize(QSvgRenderer& renderer, const PictureInfo& p) {
    // Measured in logical pixels at nominal size, whatever the device pixel ratio. The fitted
    // layout therefore comes out the same on every screen, and only the sharpness of the final
    // drawing differs.
    QImage nominal(p.widthPx, p.heightPx, QImage::Format_ARGB32_Premultiplied);
    // An empty rectangle stands both for a failed image and for a picture without ink. The caller
    // treats them alike and leaves its pixmap blank.
    if (nominal.isNull())
        return QRect();
    // Needed for the measurement and not just for looks: a new image has undefined content, and
    // any leftover alpha would be counted as ink.
    nominal.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read below, so that the drawing
        // is finished by then.
        QPainter painter(&nominal);
        if (!painter.isActive())
            return QRect();
        renderer.render(&painter);
    }
    // Starts as a null rectangle, which a union ignores. The first inked pixel thus becomes the
    // whole result, and the corner at 0, 0 is not drawn in unless it has ink itself.
    QRect ink;
    // Visits every pixel and widens the rectangle by each one that is not fully transparent, so
    // the faint pixels of a smoothed edge count too. Colour plays no part: a white area painted in
    // the SVG is ink, an unpainted one is not.
    for (int y = 0; y < nominal.height(); ++y)
        for (int x = 0; x < nominal.width(); ++x)
            if (qAlpha(nominal.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    // Both ends are included: ink in rows 3 to 14 gives a top of 3, a bottom of 14 and a height of
    // 12. The caller's arithmetic relies on this.
    return ink;
}
} // namespace

QPixmap picturePixmapFitted(int number, const QSize& size, qreal dpr) {
    // The box is captured by reference, which holds because drawPicture calls the function before
    // it returns and does not keep it. The SVG is rendered twice in here, first to find its ink
    // and then to draw it.
    return drawPicture(
        number, size, dpr, [&size](QPainter& painter, QSvgRenderer& renderer, const PictureInfo& p, qreal r) {
            const QRect ink = inkAtNominalSize(renderer, p);
            // Without ink the right edge plus one and the height are both 0, and the scale below
            // would divide by them. Leaving here gives a transparent pixmap of the asked size, not
            // a null one.
            if (ink.isEmpty())
                return;
            // The limit of 1.0 means the picture is never enlarged. Width is measured from column
            // 0 to the last inked column, since the left margin is kept, while height counts the
            // inked rows alone, since the drawing is moved vertically. With ink in columns 0 to 7
            // and rows 4 to 15, a box of 20 by 24 gives the smallest of 1, 20/8 and 24/12, so 1; a
            // box of 20 by 6 gives 6/12, so 0.5.
            const double scale =
                std::min({1.0, size.width() / double(ink.right() + 1), size.height() / double(ink.height())});
            // A painter applies the latest transformation to the coordinates first, so this one,
            // set first, acts last. Everything after it can be reckoned in logical pixels of the
            // box. In the example the shift is (24 - 12) / 2 - 4 = 2 for the tall box, which puts
            // the ink in rows 6 to 17 with 6 free on either side, and 0 - 4 * 0.5 = -2 for the low
            // one, which puts its top at row 0.
            painter.scale(r, r);
            // Whole pixels, so a drawing at its own scale lands on the same pixel rows as at its nominal size.
            painter.translate(0, std::round((size.height() - ink.height() * scale) / 2 - ink.top() * scale));
            // Has to follow the shift. Set before it, the scale would shrink the shift as well,
            // although that is already worked out in box pixels with the ink's top scaled.
            painter.scale(scale, scale);
            // The rectangle is the nominal size, the same one the ink was measured at, so the
            // measured rows and columns hold for this drawing. The call without a rectangle would
            // stretch the picture over the whole surface instead.
            renderer.render(&painter, QRectF(0, 0, p.widthPx, p.heightPx));
        });
}

QPixmap picturePixmap(int number, qreal dpr) {
    // The row is needed here for its nominal size; the call below looks the number up once more.
    // The test has to come before the size is read.
    const PictureInfo* p = picture(number);
    if (!p)
        return QPixmap();
    return picturePixmap(number, QSize(p->widthPx, p->heightPx), dpr);
}

// Drawn at twice the nominal size so that the icon stays sharp on screens with a ratio of 2: a
// picture of 16 by 16 holds 32 by 32 pixels and still counts as 16 by 16 logical ones. If the
// picture cannot be drawn, the icon is a null one, which callers can test with isNull.
QIcon pictureIcon(int number) {
    QPixmap pm = picturePixmap(number, 2.0);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

QSizeF pictureHimetric(int number) {
    // Only the table is read, so this works without loading the SVG and gives a size even if the
    // file could not be drawn. An unknown number gives a default QSizeF, which is invalid, with
    // both sides at -1 and not 0. Each side is rounded by itself: 134 by 73 pixels are 3545.4 by
    // 1931.5 units and become 3545 by 1931.
    const PictureInfo* p = picture(number);
    if (!p)
        return QSizeF();
    // Whole HIMETRIC units, as a picture's extent is stored: 19 pixels are 503, not 502.7.
    return QSizeF(std::round(twips::pixelsToHimetric(p->widthPx)), std::round(twips::pixelsToHimetric(p->heightPx)));
}

// Builds a new string on each call, which the caller owns. An unknown number gives a null QString,
// which also passes a test for being empty, so a missing text shows as nothing and raises no
// error.
QString resString(int number) {
    for (const auto& s : kStrings)
        if (s.number == number)
            return QString::fromUtf8(s.text);
    return QString();
}

} // namespace corvane::platform
