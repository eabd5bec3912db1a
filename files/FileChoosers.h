#pragma once
// The File-menu commands of every simulation window that choose a file: the live-data file, the settings
// file to export to or import from, and the file to edit. The chosen paths go into the shared path globals.
// A cancelled file dialog ends a command quietly.
#include "SimulationFiles.h"

#include <QString>

class QWidget;

namespace corvane::VexloFunctions {

// File > Save Live Data To File, a toggle. While recording it stops the recording (LiveDataPath :=
// "NoneSelected") and ends. Otherwise the chosen file becomes LiveDataPath and FileToEdit, its name
// LiveDataFileTitle; it is created empty and the storage-rate dialog is shown over the window. Returns true
// when a new recording has started. A file that cannot be created is reported and leaves recording off.
bool ChooseLiveDataFile(QWidget* window);

// The custom processes' export command, a toggle on ModelTuningPath: a set path is cleared; otherwise the
// chosen file is created empty and becomes ModelTuningPath. True when a file was chosen and created.
bool ChooseExportFile(QWidget* window);

// The import command: only while ModelTuningPath is "NoneSelected", the chosen file becomes ModelTuningPath.
ImportChoice ChooseImportFile(QWidget* window);

// File > Edit File: FileToEdit (or a file chosen in the "Edit File" dialog) in the text editor, modally.
// Afterwards a file that was not found leaves the recent-file list and any other goes to its top; FileToEdit
// ends as "NoneSelected". Failed when the editor could not load the file (it has said why).
FileOutcome EditFile(QWidget* window);

// The save dialog with a default extension: a name typed without an extension gets it, and when the name so
// made is an existing file the user is asked before it is replaced. Empty when the user cancelled.
QString chooseSavePath(QWidget* parent, const QString& title, const QString& filter, const QString& extension,
                       const QString& startPath = QString());

// Texts of the dialogs' filters: the data files (pre-selected) and all files.
QString editFileFilter();
QString dataFileFilter();

} // namespace corvane::VexloFunctions
