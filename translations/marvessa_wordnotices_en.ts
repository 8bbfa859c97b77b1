<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>JobErrorText</name>
    <message>
        <location filename="../src/ui/jobs/joberrortext.cpp"/>
        <source>LibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer 软件包（sudo apt install libreoffice-writer）后再试。</source>
        <translation>LibreOffice Writer is not installed or cannot start. Please install the package libreoffice-writer (sudo apt install libreoffice-writer) and try again.</translation>
    </message>
</context>
</TS>
