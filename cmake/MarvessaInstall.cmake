# What `cmake --install` puts beside the two programs for a desktop: the menu entry (which also
# offers Marvessa in "Open with" for PDFs and .docx files), the AppStream metainfo and the icon in
# the hicolor theme. Translations, pictures and the busy animation are built into the program.
set(marvessa_app_id "example.marvessa.Marvessa")

install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/${marvessa_app_id}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/${marvessa_app_id}.metainfo.xml"
               "${PROJECT_BINARY_DIR}/${marvessa_app_id}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${marvessa_app_id}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/marvessa.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size 16 24 32 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/marvessa-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME marvessa.png)
endforeach()
