# What `cmake --install` puts where (GNUInstallDirs), and the Debian package
# that `cpack -G DEB` makes of it.
include(GNUInstallDirs)

set(ZELTO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZELTO_GENERATED ${CMAKE_BINARY_DIR}/packaging)
set(ZELTO_SHARE ${CMAKE_INSTALL_DATADIR}/zelto)

# The programs.
install(TARGETS zelto tool_zelto_sql tool_zelto_gendata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Read-only data of the program (files::Kind::Shared looks in ../share/zelto).
install(FILES ${CMAKE_SOURCE_DIR}/demo/msclick.WAV DESTINATION ${ZELTO_SHARE})
install(FILES ${CMAKE_SOURCE_DIR}/demo/imagenes/zurezevire.wmf DESTINATION ${ZELTO_SHARE}/imagenes)
install(FILES ${CMAKE_SOURCE_DIR}/db/schema.sql ${CMAKE_SOURCE_DIR}/db/demo.sql DESTINATION ${ZELTO_SHARE}/db)
# The same scripts beside the build's bin folder, where the program finds
# them (../share/zelto) when it runs from the build tree.
foreach(script schema.sql demo.sql)
  configure_file(${CMAKE_SOURCE_DIR}/db/${script} ${CMAKE_BINARY_DIR}/share/zelto/db/${script} COPYONLY)
endforeach()

# Desktop entry, AppStream metainfo and the icon of the hicolor theme: the
# SVG as it is, PNGs of the usual sizes rendered from it at build time.
configure_file(${ZELTO_PACKAGING}/org.zelto.zelto.metainfo.xml.in ${ZELTO_GENERATED}/org.zelto.zelto.metainfo.xml @ONLY)
install(FILES ${ZELTO_PACKAGING}/org.zelto.Zelto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZELTO_GENERATED}/org.zelto.zelto.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZELTO_PACKAGING}/zelto.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

add_executable(zelto_render_icon ${ZELTO_PACKAGING}/render_icon.cpp)
target_link_libraries(zelto_render_icon PRIVATE Qt6::Gui Qt6::Svg)
target_compile_options(zelto_render_icon PRIVATE ${ZELTO_WARNINGS})
set(ZELTO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_outputs)
foreach(size IN LISTS ZELTO_ICON_SIZES)
  list(APPEND icon_outputs ${ZELTO_GENERATED}/icons/${size}x${size}/apps/zelto.png)
  install(FILES ${ZELTO_GENERATED}/icons/${size}x${size}/apps/zelto.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:zelto_render_icon> ${ZELTO_PACKAGING}/zelto.svg ${ZELTO_GENERATED}/icons ${ZELTO_ICON_SIZES}
  DEPENDS zelto_render_icon ${ZELTO_PACKAGING}/zelto.svg
  COMMENT "Rendering the program's icon")

# Man pages (Spanish) and the package's changelog, compressed as Debian wants.
find_program(ZELTO_GZIP gzip REQUIRED)
set(compressed)
foreach(page zelto zelto-sql zelto-gendata)
  configure_file(${ZELTO_PACKAGING}/man/${page}.1 ${ZELTO_GENERATED}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${ZELTO_GENERATED}/man/${page}.1.gz
    COMMAND ${ZELTO_GZIP} -9nkf ${ZELTO_GENERATED}/man/${page}.1
    DEPENDS ${ZELTO_GENERATED}/man/${page}.1)
  list(APPEND compressed ${ZELTO_GENERATED}/man/${page}.1.gz)
  install(FILES ${ZELTO_GENERATED}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${ZELTO_PACKAGING}/changelog.in ${ZELTO_GENERATED}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${ZELTO_GENERATED}/doc/changelog.gz
  COMMAND ${ZELTO_GZIP} -9nkf ${ZELTO_GENERATED}/doc/changelog
  DEPENDS ${ZELTO_GENERATED}/doc/changelog)
list(APPEND compressed ${ZELTO_GENERATED}/doc/changelog.gz)
install(FILES ${ZELTO_GENERATED}/doc/changelog.gz ${ZELTO_PACKAGING}/copyright ${ZELTO_PACKAGING}/primeros-pasos.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(zelto_package_files ALL DEPENDS ${icon_outputs} ${compressed})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelto)
set(CPACK_PACKAGE_VENDOR "Zelto")
set(CPACK_PACKAGE_CONTACT "Zelto <soporte@zelto.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestión de un organizador de ferias y exposiciones")
set(CPACK_PACKAGE_DESCRIPTION "Zelto lleva las empresas clientes de un organizador de ferias y
exposiciones, sus contactos y asistentes, los catálogos de actividades y
especialidades, los eventos con sus empresas participantes y las notas de
pedido de stands con sus presupuestos y archivos. Trabaja sobre un archivo
de base de datos propio o sobre un servidor PostgreSQL o SQL Server.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelto.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The drivers of the servers and Spanish texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-postgresql, tdsodbc, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
