<?xml version="1.0" encoding="UTF-8"?>
<!-- Extended properties of the session summary workbook: its sheet titles. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"
    xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"
    xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template match="/">
    <xsl:variable name="questions" select="ROOT/SESSION/QUESTIONS/question"/>
    <xsl:variable name="sheetKeyTree">
      <xsl:call-template name="sheetKeys"><xsl:with-param name="questions" select="$questions"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="sheetKeys" select="exsl:node-set($sheetKeyTree)/*"/>
    <Properties>
      <Application>Tallomir</Application>
      <DocSecurity>0</DocSecurity>
      <ScaleCrop>false</ScaleCrop>
      <HeadingPairs>
        <vt:vector size="2" baseType="variant">
          <vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>
          <vt:variant><vt:i4><xsl:value-of select="count($questions) + 1"/></vt:i4></vt:variant>
        </vt:vector>
      </HeadingPairs>
      <TitlesOfParts>
        <vt:vector size="{count($questions) + 1}" baseType="lpstr">
          <vt:lpstr>Session - Summary</vt:lpstr>
          <xsl:for-each select="$questions">
            <vt:lpstr><xsl:call-template name="sheetName"><xsl:with-param name="keys" select="$sheetKeys"/><xsl:with-param name="place" select="position()"/></xsl:call-template></vt:lpstr>
          </xsl:for-each>
        </vt:vector>
      </TitlesOfParts>
      <LinksUpToDate>false</LinksUpToDate>
      <SharedDoc>false</SharedDoc>
      <HyperlinksChanged>false</HyperlinksChanged>
      <AppVersion>14.0300</AppVersion>
    </Properties>
  </xsl:template>
</xsl:stylesheet>
