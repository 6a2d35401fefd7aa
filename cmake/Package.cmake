# cpack -G DEB from the build folder: kelvo-data-vivudo_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo-data-vivudo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelvo Data Vivudo developers")
set(CPACK_PACKAGE_CONTACT "Kelvo Data Vivudo maintainers <maintainers@kelvodata.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer of reference dose coefficients of radionuclides")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian wants 0755 folders, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kelvodata.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page layouts are measured in Liberation fonts (Arial and Times metrics).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# After the summary line; CPack indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kelvo Data Vivudo shows the committed effective dose coefficient and the
organ equivalent dose coefficients of radionuclides for six reference age
groups, for inhalation, ingestion and direct uptake to blood, material by
material and for every particle size. It picks nuclides through a built-in
nuclear decay data index, sums the doses of a mixture of radionuclides, shows
the radon and thoron progeny doses and copies every table to the clipboard.

The command-line companion kdv prints the same tables. The package carries a
synthetic sample data folder (not reference values) and, when it was built
with them, the public dose coefficients of U.S. EPA Federal Guidance Report
No. 13 (members of the public).")

include(CPack)
