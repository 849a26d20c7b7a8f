<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AboutApp</name>
    <message>
        <source>Tallomir</source>
        <translation>TALLOMIR fm</translation>
    </message>
    <message>
        <source>tallomir text</source>
        <translation>TALLOMIR TEXT fm</translation>
    </message>
    <message>
        <source>tallomir link</source>
        <translation>TALLOMIR LINK fm</translation>
    </message>
    <message>
        <source>Copyright © 2018 Brantova. All rights reserved.</source>
        <translation>COPYRIGHT © 2018 BRANTOVA. ALL RIGHTS RESERVED. fm</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>ABOUT %1 fm</translation>
    </message>
    <message>
        <source>%1 for %2
Version %3, Build %4</source>
        <translation>%1 FOR %2
VERSION %3, BUILD %4 fm</translation>
    </message>
    <message>
        <source>&lt;a href='%1'&gt;%2&lt;/a&gt;</source>
        <translation>&lt;a href='%1'&gt;%2&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>CourseModel</name>
    <message>
        <source>Error writing to disk</source>
        <translation>ERROR WRITING TO DISK fm</translation>
    </message>
    <message>
        <source>Unable to create course sub-folders.</source>
        <translation>UNABLE TO CREATE COURSE SUB-FOLDERS. fm</translation>
    </message>
</context>
<context>
    <name>OnTopMessage</name>
    <message>
        <source>Dialog</source>
        <translation>DIALOG fm</translation>
    </message>
</context>
<context>
    <name>SelectLanguage</name>
    <message>
        <source>Select Language:</source>
        <translation>SELECT LANGUAGE: fm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK fm</translation>
    </message>
</context>
<context>
    <name>TallomirVariables</name>
    <message>
        <source>Tallomir Classic</source>
        <translation>TALLOMIR CLASSIC fm</translation>
    </message>
    <message>
        <source>Tallomir GO</source>
        <translation>TALLOMIR GO fm</translation>
    </message>
    <message>
        <source>Ledgrim</source>
        <translation>LEDGRIM fm</translation>
    </message>
    <message>
        <source>www.brantova.invalid</source>
        <translation>www.brantova.invalid</translation>
    </message>
    <message>
        <source>https://%1</source>
        <translation>https://%1</translation>
    </message>
</context>
<context>
    <name>VoteConstantsQt</name>
    <message>
        <source>Multiple
Choice</source>
        <translation>MULTIPLE
CHOICE fm</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>NUMERIC fm</translation>
    </message>
    <message>
        <source>Short
Answer</source>
        <translation>SHORT
ANSWER fm</translation>
    </message>
    <message>
        <source>Self-Paced
Polling</source>
        <translation>SELF-PACED
POLLING fm</translation>
    </message>
    <message>
        <source>Long
Answer</source>
        <translation>LONG
ANSWER fm</translation>
    </message>
</context>
</TS>
