# The Debian package, built by scripts/package with `cpack -G DEB`. The libraries the programs
# link (Qt, qpdf, libzip, the office's UNO runtime) become dependencies through dpkg-shlibdeps;
# what they load at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marvessa)
set(CPACK_PACKAGE_VENDOR "Marvessa")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Marvessa developers <developers@marvessa.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://marvessa.example")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Word jobs drive LibreOffice Writer; TIFF pictures need Qt's extra image formats; the
# interface is Chinese by default and needs one Chinese font to be readable at all.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libreoffice-writer, qt6-image-formats-plugins, fonts-arphic-uming | fonts-wqy-zenhei | fonts-noto-cjk")
# Qt's Chinese catalogue for its own dialogs; the fonts the watermark font table maps to, and the
# metric-compatible Office fonts that keep Word documents laid out as in Word. Without them
# Marvessa still runs, as the description says: Qt's buttons stay English and missing families
# fall back to the nearest installed font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-arphic-ukai, fonts-wqy-microhei, fonts-lxgw-wenkai, fonts-cwtex-fs, fonts-noto-cjk, fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-liberation2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seals and text watermarks for tender documents")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "seals and text watermarks for tender documents
 Marvessa puts seals and text watermarks on the files a tender (bid) is made
 of: PDFs (rotated watermark text that stays real text, a seal at one of five
 positions, a cross-page seal cut into strips), pictures one at a time, a
 folder at a time or all at once inside a .docx, and Word documents opened in
 LibreOffice Writer (a seal on every page, a signature after a keyword, the
 pages a keyword is on). Sources are never changed: every result is a new,
 time-stamped file. The interface speaks Simplified Chinese and English.
 .
 The package includes marvessa-cli, which runs the same jobs without a window.
 .
 The recommended fonts are the free families that stand in for the Windows
 fonts of the watermark font table (Song, Kai, Hei, FangSong and others) and
 for the Office fonts of Word documents. Without them a watermark in one of
 those families is drawn in the nearest installed font instead, and Word
 documents may lay out differently. Without qt6-translations-l10n the
 buttons of standard dialogs stay in English in the Chinese interface.")
include(CPack)
