<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ColorBox</name>
    <message>
        <source>自定义...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>栗色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>藏青色</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>蓝绿色</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>银色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>亮绿色</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫红色</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>美元绿</source>
        <translation>Money Green</translation>
    </message>
    <message>
        <source>天蓝色</source>
        <translation>Sky Blue</translation>
    </message>
    <message>
        <source>乳白色</source>
        <translation>Cream</translation>
    </message>
    <message>
        <source>中灰色</source>
        <translation>Medium Gray</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>滚动条</source>
        <translation>Scroll Bar</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>活动标题栏</source>
        <translation>Active Caption</translation>
    </message>
    <message>
        <source>非活动标题栏</source>
        <translation>Inactive Caption</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>窗口边框</source>
        <translation>Window Frame</translation>
    </message>
    <message>
        <source>菜单文字</source>
        <translation>Menu Text</translation>
    </message>
    <message>
        <source>窗口文字</source>
        <translation>Window Text</translation>
    </message>
    <message>
        <source>标题栏文字</source>
        <translation>Caption Text</translation>
    </message>
    <message>
        <source>活动边框</source>
        <translation>Active Border</translation>
    </message>
    <message>
        <source>非活动边框</source>
        <translation>Inactive Border</translation>
    </message>
    <message>
        <source>应用程序工作区</source>
        <translation>Application Workspace</translation>
    </message>
    <message>
        <source>突出显示</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>突出显示文字</source>
        <translation>Highlight Text</translation>
    </message>
    <message>
        <source>按钮表面</source>
        <translation>Button Face</translation>
    </message>
    <message>
        <source>按钮阴影</source>
        <translation>Button Shadow</translation>
    </message>
    <message>
        <source>灰色文字</source>
        <translation>Gray Text</translation>
    </message>
    <message>
        <source>按钮文字</source>
        <translation>Button Text</translation>
    </message>
    <message>
        <source>非活动标题栏文字</source>
        <translation>Inactive Caption Text</translation>
    </message>
    <message>
        <source>按钮高光</source>
        <translation>Button Highlight</translation>
    </message>
    <message>
        <source>三维深阴影</source>
        <translation>3D Dark Shadow</translation>
    </message>
    <message>
        <source>三维亮色</source>
        <translation>3D Light</translation>
    </message>
    <message>
        <source>提示文字</source>
        <translation>Info Text</translation>
    </message>
    <message>
        <source>提示背景</source>
        <translation>Info Background</translation>
    </message>
    <message>
        <source>热点</source>
        <translation>Hot Light</translation>
    </message>
    <message>
        <source>菜单突出显示</source>
        <translation>Menu Highlight</translation>
    </message>
    <message>
        <source>菜单栏</source>
        <translation>Menu Bar</translation>
    </message>
</context>
</TS>
