# Run by `cmake --install` (see TessaroInstall.cmake) with TESSARO_DESKTOP_TEMPLATE,
# TESSARO_DESKTOP_ENTRY, TESSARO_APP_ID and TESSARO_BINDIR set: writes the desktop entry naming the
# program where it is being installed.
set(program "${CMAKE_INSTALL_PREFIX}/${TESSARO_BINDIR}/tessaro")

# TryExec is a plain string value: only the backslash is escaped there.
string(REPLACE "\\" "\\\\" TESSARO_INSTALLED_PROGRAM "${program}")

# In an Exec line a path holding a reserved character is quoted, with ", `, $ and \ escaped in the
# quotes; "%" is doubled so it is no field code; then the value's own escaping doubles every
# backslash once more.
set(argument "${program}")
string(REPLACE "%" "%%" argument "${argument}")
if(argument MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
endif()
string(REPLACE "\\" "\\\\" TESSARO_EXEC_PROGRAM "${argument}")

configure_file("${TESSARO_DESKTOP_TEMPLATE}" "${TESSARO_DESKTOP_ENTRY}" @ONLY)
