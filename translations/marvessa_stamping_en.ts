<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>StampingWindow</name>
    <message numerus="yes">
        <location filename="../src/ui/stamping/stampingwindow_save.cpp"/>
        <source>%n 个印章尚未保存，是否保存？</source>
        <translation>
            <numerusform>%n seal is not saved. Save it?</numerusform>
            <numerusform>%n seals are not saved. Save them?</numerusform>
        </translation>
    </message>
</context>
</TS>
